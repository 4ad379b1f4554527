#pragma once
// 打印标签: the labels of one article (from the goods list) or of a delivery (from the purchase
// receipts' query), article by article as a size-by-colour grid of label counts the shop may
// change, then previewed, printed on the label printer or saved as a PDF, one label a page.
// The layout is the label template, edited in the receipt designer (设计标签).
#include "core/Labels.h"

#include <QDialog>
#include <functional>
#include <optional>

class QLabel;
class QTableWidget;
namespace db {
class TDM;
}

namespace ui {
using namespace db;
using namespace core;
class SizeColorGrid;
struct ReceiptTarget;

class TFbiaoqian_dayin : public QDialog {
    Q_OBJECT
public:
    TFbiaoqian_dayin(TDM &dm, const QList<LabelArticle> &articles, const QString &caption,
                     QWidget *parent = nullptr);

    // Reads the labels with `read` and shows the dialog; a Refusal or failure of the reading is
    // said instead.
    static void open(TDM &dm, QWidget *parent, const QString &caption,
                     const std::function<QList<LabelArticle>()> &read);

public slots:
    void PreviewClick();
    void PrintClick();
    void PdfClick();
    void DesignClick();

private:
    QWidget *buildArticles();
    void showArticle(int row);
    // Stores the grid's counts into the current article; false, after saying why, for a bad cell.
    bool takeGrid();
    void countsEdited();
    void showTotals();
    // What a run prints: the labels the counts ask for, on the shop's label.
    struct Run {
        QList<LabelPiece> pieces;
        ReceiptTemplate layout;
    };
    // The run, or nothing after saying why (a bad count, a piece without a barcode, no labels).
    std::optional<Run> prepare();
    void print(const Run &run, const ReceiptTarget &target, bool withProgress);

    TDM &dm_;
    QList<LabelArticle> articles_;
    QString caption_;
    int current_ = -1;
    QString pdfFolder_;
    QTableWidget *list_;
    SizeColorGrid *grid_;
    QLabel *total_;
};

} // namespace ui
