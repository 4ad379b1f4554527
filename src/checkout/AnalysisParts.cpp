#include "checkout/AnalysisParts.h"

#include "shell/MessageBox.h"
#include "shell/WorkbookDialogs.h"

#include <QChart>
#include <QChartView>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace ui {

void AnalysisTableModel::setTable(const AnalysisTable &t)
{
    beginResetModel();
    table_ = t;
    endResetModel();
}

int AnalysisTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(table_.rows.size());
}

int AnalysisTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(table_.columns.size());
}

QVariant AnalysisTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || size_t(index.row()) >= table_.rows.size())
        return {};
    const Row &r = table_.rows[size_t(index.row())];
    const Value v = size_t(index.column()) < r.size() ? r[size_t(index.column())] : Value();
    if (role == Qt::DisplayRole) {
        if (table_.columns[index.column()].kind == SalesColumn::Kind::Money && isFigure(v.kind()))
            return v.asMoney().toFixed(2);
        return v.asString();
    }
    if (role == Qt::TextAlignmentRole && table_.columns[index.column()].kind != SalesColumn::Kind::Text)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant AnalysisTableModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (o == Qt::Horizontal && role == Qt::DisplayRole && section < table_.columns.size())
        return table_.columns[section].name;
    return QAbstractTableModel::headerData(section, o, role);
}

TablePanel::TablePanel(const QString &name, const QString &title, QWidget *parent)
    : QWidget(parent), title_(title), model_(new AnalysisTableModel(this))
{
    setObjectName(name);
    view_ = new QTableView(this);
    view_->setObjectName(name + QStringLiteral("View"));
    view_->setModel(model_);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->verticalHeader()->hide();
    view_->horizontalHeader()->setStretchLastSection(true);
    auto *exportButton = new QPushButton(QStringLiteral("导出Excel"), this);
    exportButton->setObjectName(name + QStringLiteral("Export"));
    connect(exportButton, &QPushButton::clicked, this, &TablePanel::exportSheet);
    auto *bar = new QHBoxLayout;
    bar->addWidget(new QLabel(title, this));
    bar->addStretch();
    bar->addWidget(exportButton);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(bar);
    layout->addWidget(view_, 1);
}

void TablePanel::setTable(const AnalysisTable &t)
{
    model_->setTable(t);
    // As wide as the sheet's columns, in characters of the list's font.
    const int unit = view_->fontMetrics().horizontalAdvance(QStringLiteral("0"));
    for (int i = 0; i < t.columns.size(); ++i)
        view_->setColumnWidth(i, int(t.columns[i].width * unit) + 8);
}

void TablePanel::exportSheet()
{
    if (model_->table().rows.empty()) {
        Msg::info(this, QStringLiteral("没有可导出的数据，请先查询"));
        return;
    }
    const QString path =
        askWorkbookToSave(this, QStringLiteral("导出Excel"), title_ + QStringLiteral(".xlsx"), folder_);
    if (path.isEmpty())
        return;
    const AnalysisTable &t = model_->table();
    ResultSet sheet;
    for (const SalesColumn &c : t.columns)
        sheet.columns << c.name;
    sheet.rows = t.rows;
    if (Msg::attempt(this, [&] { exportRows(sheet, t.columns, path, title_); }))
        Msg::info(
            this,
            QStringLiteral("已导出 %1 行到“%2”。").arg(t.rows.size()).arg(QDir::toNativeSeparators(path)));
}

ChartPanel::ChartPanel(const QString &name, QWidget *parent) : QWidget(parent)
{
    setObjectName(name);
    view_ = new QChartView(new QChart, this);
    view_->setObjectName(name + QStringLiteral("View"));
    view_->setRenderHint(QPainter::Antialiasing);
    view_->setMinimumHeight(220);
    auto *save = new QPushButton(QStringLiteral("保存图表"), this);
    save->setObjectName(name + QStringLiteral("Save"));
    auto *printButton = new QPushButton(QStringLiteral("打印图表"), this);
    printButton->setObjectName(name + QStringLiteral("Print"));
    connect(save, &QPushButton::clicked, this, &ChartPanel::saveAs);
    connect(printButton, &QPushButton::clicked, this, &ChartPanel::print);
    auto *bar = new QHBoxLayout;
    bar->addStretch();
    bar->addWidget(save);
    bar->addWidget(printButton);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_, 1);
    layout->addLayout(bar);
}

void ChartPanel::setChart(QChart *chart)
{
    QChart *old = view_->chart();
    chart->setAnimationOptions(QChart::NoAnimation);
    view_->setChart(chart);
    delete old;
}

void ChartPanel::saveAs()
{
    const QString title =
        view_->chart()->title().isEmpty() ? QStringLiteral("图表") : view_->chart()->title();
    const QString start =
        QDir(folder_.isEmpty() ? QDir::homePath() : folder_).filePath(title + QStringLiteral(".png"));
    QString path = QFileDialog::getSaveFileName(this, QStringLiteral("保存图表"), start,
                                                QStringLiteral("PNG 图片 (*.png);;PDF 文件 (*.pdf)"));
    if (path.isEmpty())
        return;
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix != QStringLiteral("png") && suffix != QStringLiteral("pdf"))
        path += QStringLiteral(".png");
    folder_ = QFileInfo(path).absolutePath();
    if (Msg::attempt(this, [&] { saveChart(view_, path); }))
        Msg::info(this, QStringLiteral("图表已保存到“%1”。").arg(QDir::toNativeSeparators(path)));
}

void ChartPanel::print()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    QPrintPreviewDialog preview(&printer, this);
    preview.setWindowTitle(view_->chart()->title());
    connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, [this](QPrinter *p) {
        QPainter painter(p);
        paintChart(painter, view_,
                   p->pageLayout()
                       .paintRectPixels(p->resolution())
                       .translated(-p->pageLayout().paintRectPixels(p->resolution()).topLeft()));
    });
    preview.exec();
}

void paintChart(QPainter &p, QChartView *view, const QRectF &target)
{
    // Scaled as a whole, so a page or a picture shows the chart as the screen does.
    const QSizeF size = view->size();
    const double scale = std::min(target.width() / size.width(), target.height() / size.height());
    p.save();
    p.translate(target.topLeft());
    p.scale(scale, scale);
    p.setRenderHint(QPainter::Antialiasing);
    view->render(&p, QRectF(QPointF(0, 0), size), view->viewport()->rect());
    p.restore();
}

void saveChart(QChartView *view, const QString &path)
{
    const bool pdf = QFileInfo(path).suffix().compare(QStringLiteral("pdf"), Qt::CaseInsensitive) == 0;
    const QString temp = path + QStringLiteral(".part");
    bool ok = false;
    if (pdf) {
        QPdfWriter writer(temp);
        writer.setPageOrientation(QPageLayout::Landscape);
        writer.setTitle(view->chart()->title());
        QPainter painter;
        ok = painter.begin(&writer);
        if (ok) {
            paintChart(painter, view, QRectF(QPointF(0, 0), QSizeF(writer.width(), writer.height())));
            ok = painter.end();
        }
    } else {
        ok = view->grab().save(temp, "PNG");
    }
    // The picture takes its name only when whole: an older file stays until then.
    if (ok) {
        QFile::remove(path);
        ok = QFile::rename(temp, path);
    }
    if (!ok) {
        QFile::remove(temp);
        throw FileError(QStringLiteral("无法写入文件“%1”").arg(QDir::toNativeSeparators(path)));
    }
}

} // namespace ui
