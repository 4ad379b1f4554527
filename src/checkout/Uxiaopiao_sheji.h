#pragma once
// The receipt designer behind 【预览和自定义默认小票】: the shop changes the texts of a template,
// adds or removes variables, sale-line columns, texts and separator lines, moves items (with
// the arrows, the position boxes or by dragging them in the preview), sets their font size and
// alignment, and sees a sample receipt at once. 保存 writes the template file. The same designer
// edits the pieces' label: its size in place of the roll, and barcode items.
#include "core/Receipt.h"
#include "core/ReceiptTemplate.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
namespace ui {
class ReceiptPreviewLabel;
}

namespace ui {
using namespace core;

class TFxiaopiao_sheji : public QDialog {
    Q_OBJECT
public:
    TFxiaopiao_sheji(const QString &templatePath, int styleNumber, QWidget *parent = nullptr);

    const ReceiptTemplate &receiptTemplate() const { return t_; }
    bool modified() const { return modified_; }

    // Selects an item (or, with index -1, the band itself).
    void select(ReceiptBandKind band, int index);
    ReceiptBandKind currentBand() const { return band_; }
    int currentIndex() const { return index_; }

public slots:
    void AddVariableClick();
    void AddColumnClick();
    void AddTextClick();
    void AddLineClick();
    void AddBarcodeClick();
    void DeleteClick();
    void SaveClick();
    void DefaultClick();
    // Moves the current item by whole steps of half a millimetre.
    void moveBy(double dxMm, double dyMm);
    void reject() override;

private:
    void loadTemplate();
    QPushButton *makeButton(const QString &caption, const QString &name);
    QLayout *buildItemList();
    QWidget *buildProperties();
    QWidget *buildPreview();
    void connectEditors();
    void paperChosen();
    // A new paper (a label's height too; 0 for a roll), the items kept in proportion.
    void resizePaper(double width, double height, double margin);
    void showPaper();
    void rebuildTree();
    void showProperties();
    void propertiesEdited();
    void changed();
    void renderPreview();
    void addItem(ReceiptBandKind band, ReceiptItem item);
    ReceiptItem *current();
    void pressedAt(QPointF mm);

    QString path_;
    int number_;
    ReceiptTemplate t_;
    ReceiptSale sample_;
    QString what_; // "小票" or "标签"
    bool modified_ = false;
    bool filling_ = false;
    ReceiptBandKind band_ = ReceiptBandKind::Header;
    int index_ = -1;
    double dotsPerMm_ = 6;

    QLineEdit *name_;
    QComboBox *paper_;
    QTreeWidget *tree_;
    QComboBox *variables_, *columns_;
    QLineEdit *text_;
    QDoubleSpinBox *x_, *y_, *width_, *height_, *fontSize_, *bandHeight_;
    QDoubleSpinBox *labelWidth_, *labelHeight_;
    QCheckBox *bold_, *memberOnly_;
    QComboBox *align_;
    ReceiptPreviewLabel *preview_;
};

} // namespace ui
