#include "goods/Ushangpin_add.h"

#include "core/GoodsBarcodes.h"
#include "core/SizeColorMatrix.h"
#include "shell/MessageBox.h"
#include "shell/SizeColorGrid.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace ui {
using namespace core;

TFshangpin_add::TFshangpin_add(RecordSet &records, QString szIni, QWidget *parent)
    : MasterEditor(records, QStringLiteral("Fshangpin_add"), QStringLiteral("商品资料编辑"), parent,
                   QStringLiteral("确定"), QStringLiteral("取消")),
      szIni_(std::move(szIni))
{
    setFieldColumns(2);
    addText(QStringLiteral("商品名称"), QStringLiteral("商品名称"));
    addChoice(QStringLiteral("商品类型"), QStringLiteral("商品类别"), Lookup::GoodsTypes, {});
    addChoice(QStringLiteral("尺码规则"), QStringLiteral("尺码规则"), Lookup::SizeRules, {});
    addChoice(QStringLiteral("颜色组"), QStringLiteral("颜色组"), Lookup::ColourGroups, {});
    addText(QStringLiteral("零售单价"), QStringLiteral("零售价格"));
    addText(QStringLiteral("预设进价"), QStringLiteral("预设进价"));
    addText(QStringLiteral("货    号"), QStringLiteral("货号"));
    addChoice(QStringLiteral("品    牌"), QStringLiteral("品牌"), Lookup::Brands, {});

    auto *box = new QGroupBox(QStringLiteral("条形码（每个尺码颜色一个）"), this);
    auto *boxLayout = new QVBoxLayout(box);
    boxLayout->addWidget(new QLabel(QStringLiteral("扫描或输入供货商的条码；空着的格子在保存时生成本店条码（EAN-13）。"), box));
    barcodes_ = new SizeColorGrid(box);
    barcodes_->setObjectName(QStringLiteral("GridBarcodes"));
    barcodes_->setTextCells(true);
    barcodes_->setEditableCells(true);
    boxLayout->addWidget(barcodes_);
    addBelowFields(box);
    for (const QString &column : {QStringLiteral("尺码规则"), QStringLiteral("颜色组")})
        connect(static_cast<QComboBox *>(field(column)), &QComboBox::currentTextChanged, this,
                [this] { layBarcodes(); });

    validate = [this](MasterEditor &e) {
        // The article number is taken as typed: blanks count as filled.
        if (e.fieldText(QStringLiteral("货号")).isEmpty()) {
            e.field(QStringLiteral("货号"))->setFocus();
            throw Refusal(QStringLiteral("请填写商品货号"));
        }
        // Every grid of the article needs rows: its colour group must have colours.
        if (colorsOfGroup(e.connection(), e.fieldText(QStringLiteral("颜色组"))).isEmpty())
            throw Refusal(QStringLiteral("保存失败，您选择的颜色组没有设置明细颜色！！"));
        if (!barcodes_->commitEdit())
            throw Refusal(QStringLiteral("请先改正正在输入的条码"));
        // A barcode that cannot be kept stops the save before the article is written.
        checkBarcodeGrid(e.connection(), articleCode(), typedBarcodes());
        (void)inStorePrefix(szIni_);
    };
    afterSave = [this](MasterEditor &e) {
        const qint64 code = articleCode();
        saveBarcodeGrid(e.connection(), code, typedBarcodes());
        generateBarcodes(e.connection(), inStorePrefix(szIni_), {code});
    };
    resize(900, 560);
}

qint64 TFshangpin_add::articleCode() const
{
    return records().state() == RecordSet::State::Insert ? 0 : records().value(QStringLiteral("id")).asInt();
}

void TFshangpin_add::showEvent(QShowEvent *e)
{
    MasterEditor::showEvent(e);
    barcodes_->clearToCorner();
    layBarcodes();
    const qint64 code = articleCode();
    if (code == 0)
        return;
    Msg::attempt(this, [&] {
        for (const PieceBarcode &p : barcodeGrid(connection(), code).cells)
            barcodes_->setCellText(p.size, p.color, p.barcode);
    });
}

void TFshangpin_add::layBarcodes()
{
    const QList<PieceBarcode> had = typedBarcodes();
    Msg::attempt(this, [&] {
        barcodes_->setAxes(sizesOfRule(connection(), fieldText(QStringLiteral("尺码规则"))),
                           colorsOfGroup(connection(), fieldText(QStringLiteral("颜色组"))));
    });
    for (const PieceBarcode &p : had)
        barcodes_->setCellText(p.size, p.color, p.barcode);
    barcodes_->setCornerText(QStringLiteral("颜色/尺码"));
}

QList<PieceBarcode> TFshangpin_add::typedBarcodes() const
{
    QList<PieceBarcode> out;
    for (const QString &color : barcodes_->colors())
        for (const QString &size : barcodes_->sizes())
            out.append({0, size, color, barcodes_->cellText(size, color), false});
    return out;
}

} // namespace ui
