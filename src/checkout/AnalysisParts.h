#pragma once
// The parts the sales analysis is built of: a table of a view with its export to .xlsx, and a
// chart with its saving as a picture (PNG or PDF) and its printing.
#include "core/SalesAnalysis.h"

#include <QAbstractTableModel>
#include <QWidget>

class QChart;
class QChartView;
class QLabel;
class QPainter;
class QTableView;

namespace ui {
using namespace core;

class AnalysisTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;
    void setTable(const AnalysisTable &t);
    const AnalysisTable &table() const { return table_; }
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;

private:
    AnalysisTable table_;
};

// A titled table with a button "导出Excel" under it. Its parts are named after the panel:
// "<name>View", "<name>Export".
class TablePanel : public QWidget {
    Q_OBJECT
public:
    TablePanel(const QString &name, const QString &title, QWidget *parent = nullptr);
    void setTable(const AnalysisTable &t);
    const AnalysisTable &table() const { return model_->table(); }
    QTableView *view() const { return view_; }
    // Asks where and writes the table to an .xlsx file.
    void exportSheet();

private:
    QString title_, folder_;
    AnalysisTableModel *model_;
    QTableView *view_;
};

// A chart with the buttons "保存图表" (PNG or PDF, by the file's suffix) and "打印图表" (the
// print preview). Its parts are named "<name>View", "<name>Save", "<name>Print".
class ChartPanel : public QWidget {
    Q_OBJECT
public:
    ChartPanel(const QString &name, QWidget *parent = nullptr);
    // Shows `chart` (the panel takes it) in place of the one before.
    void setChart(QChart *chart);
    QChartView *view() const { return view_; }
    void saveAs();
    void print();

private:
    QChartView *view_;
    QString folder_;
};

// Writes the chart as it is shown to a PNG or PDF file, chosen by the suffix; throws FileError.
void saveChart(QChartView *view, const QString &path);
// Draws the chart into `target` (a page, a picture).
void paintChart(QPainter &p, QChartView *view, const QRectF &target);

} // namespace ui
