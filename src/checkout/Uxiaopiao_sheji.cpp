#include "checkout/Uxiaopiao_sheji.h"

#include "core/Labels.h"
#include "core/ReceiptRenderer.h"
#include "core/ShiftReport.h"
#include "shell/DialogParts.h"
#include "shell/MessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QTreeWidget>
#include <cmath>
#include <functional>

namespace ui {
using namespace core;

// The preview picture; a press selects the item under the mouse and a drag moves it.
class ReceiptPreviewLabel : public QLabel {
public:
    using QLabel::QLabel;
    std::function<void(QPointF)> pressed; // pixels on the picture
    std::function<void(QPointF)> dragged; // pixels moved since the last call

protected:
    void mousePressEvent(QMouseEvent *e) override
    {
        last_ = e->position();
        if (pressed)
            pressed(e->position());
    }
    void mouseMoveEvent(QMouseEvent *e) override
    {
        if (!(e->buttons() & Qt::LeftButton))
            return;
        const QPointF d = e->position() - last_;
        last_ = e->position();
        if (dragged)
            dragged(d);
    }

private:
    QPointF last_;
};

namespace {

constexpr int BandRole = Qt::UserRole;
constexpr int IndexRole = Qt::UserRole + 1;

const char *bandCaption(ReceiptBandKind b)
{
    switch (b) {
    case ReceiptBandKind::Header: return "表头";
    case ReceiptBandKind::Detail: return "明细（每件商品一行）";
    case ReceiptBandKind::Footer: break;
    }
    return "表尾";
}

QString itemCaption(const ReceiptItem &i)
{
    QString s = i.kind == ReceiptItem::Kind::Line      ? QStringLiteral("—— 分隔线 ——")
                : i.kind == ReceiptItem::Kind::Barcode ? QStringLiteral("〔条码〕") + i.text
                                                       : i.text;
    if (s.isEmpty())
        s = QStringLiteral("（空文字）");
    if (i.memberOnly)
        s += QStringLiteral("　〔有会员时〕");
    return s;
}

QDoubleSpinBox *mmBox(QWidget *parent, const QString &name, double max)
{
    auto *b = new QDoubleSpinBox(parent);
    b->setObjectName(name);
    b->setDecimals(1);
    b->setRange(0, max);
    b->setSingleStep(0.5);
    b->setSuffix(QStringLiteral(" 毫米"));
    return b;
}

constexpr ReceiptBandKind kBands[] = {ReceiptBandKind::Header, ReceiptBandKind::Detail,
                                      ReceiptBandKind::Footer};

ReceiptSale sampleOf(int number)
{
    return number == kShiftReportTemplate ? sampleShiftReport()
           : number == kLabelTemplate     ? sampleLabel()
                                          : sampleReceipt();
}

const QStringList &variablesOf(int number)
{
    return number == kShiftReportTemplate ? shiftReportVariableNames()
           : number == kLabelTemplate     ? labelVariableNames()
                                          : receiptVariableNames();
}

} // namespace

TFxiaopiao_sheji::TFxiaopiao_sheji(const QString &templatePath, int styleNumber, QWidget *parent)
    : QDialog(parent), path_(templatePath), number_(styleNumber), sample_(sampleOf(styleNumber)),
      what_(styleNumber == kLabelTemplate ? QStringLiteral("标签") : QStringLiteral("小票"))
{
    setObjectName(QStringLiteral("xiaopiao_sheji"));
    setWindowTitle(QStringLiteral("自定义") + what_ + QStringLiteral(" - ") + receiptStyleName(styleNumber)
                   + QStringLiteral("（") + QFileInfo(templatePath).fileName() + QStringLiteral("）"));
    // A label is small: it is shown larger, at a label printer's 8 dots per millimetre and more.
    if (styleNumber == kLabelTemplate)
        dotsPerMm_ = 12;
    loadTemplate();
    auto *columnsRow = new QHBoxLayout;
    columnsRow->addLayout(buildItemList(), 3);
    columnsRow->addWidget(buildProperties(), 3);
    columnsRow->addWidget(buildPreview(), 4);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(columnsRow, 1);
    const auto b = addButtonRow(
        this, layout, {QStringLiteral("恢复默认样式"), QStringLiteral("保存"), QStringLiteral("关闭")});
    b[0]->setObjectName(QStringLiteral("DefaultButton"));
    b[1]->setObjectName(QStringLiteral("SaveButton"));
    b[2]->setObjectName(QStringLiteral("CloseButton"));
    connect(b[0], &QPushButton::clicked, this, &TFxiaopiao_sheji::DefaultClick);
    connect(b[1], &QPushButton::clicked, this, &TFxiaopiao_sheji::SaveClick);
    connect(b[2], &QPushButton::clicked, this, &TFxiaopiao_sheji::reject);
    connectEditors();

    showPaper();
    rebuildTree();
    select(ReceiptBandKind::Header, t_.header.items.isEmpty() ? -1 : 0);
    resize(1100, 720);
}

void TFxiaopiao_sheji::loadTemplate()
{
    try {
        t_ = loadReceiptTemplate(path_);
    } catch (const FileError &e) {
        // A damaged file is shown as the default design; saving replaces it.
        Msg::error(this, e.text + QStringLiteral("\n将显示默认样式，保存后覆盖该文件。"));
        t_ = defaultReceiptTemplate(number_);
        modified_ = true;
    }
}

QPushButton *TFxiaopiao_sheji::makeButton(const QString &caption, const QString &name)
{
    auto *b = new QPushButton(caption, this);
    b->setObjectName(name);
    pressOnEnter(b);
    return b;
}

// Left: the template and its items.
QLayout *TFxiaopiao_sheji::buildItemList()
{
    auto *left = new QVBoxLayout;
    auto *head = new QFormLayout;
    name_ = new QLineEdit(this);
    name_->setObjectName(QStringLiteral("NameEdit"));
    head->addRow(QStringLiteral("模板名称"), name_);
    paper_ = new QComboBox(this);
    paper_->setObjectName(QStringLiteral("PaperBox"));
    paper_->addItem(QStringLiteral("58毫米小票纸"), 58.0);
    paper_->addItem(QStringLiteral("80毫米小票纸"), 80.0);
    labelWidth_ = mmBox(this, QStringLiteral("LabelWidthBox"), 120);
    labelHeight_ = mmBox(this, QStringLiteral("LabelHeightBox"), 200);
    labelWidth_->setMinimum(15);
    labelHeight_->setMinimum(10);
    if (number_ == kLabelTemplate) {
        paper_->hide();
        head->addRow(QStringLiteral("标签宽度"), labelWidth_);
        head->addRow(QStringLiteral("标签高度"), labelHeight_);
    } else {
        labelWidth_->hide();
        labelHeight_->hide();
        head->addRow(QStringLiteral("纸张宽度"), paper_);
    }
    left->addLayout(head);
    tree_ = new QTreeWidget(this);
    tree_->setObjectName(QStringLiteral("ItemTree"));
    tree_->setHeaderHidden(true);
    tree_->setMinimumWidth(260);
    left->addWidget(tree_, 1);
    auto *adds = new QGridLayout;
    variables_ = new QComboBox(this);
    variables_->setObjectName(QStringLiteral("VariableBox"));
    variables_->addItems(variablesOf(number_));
    columns_ = new QComboBox(this);
    columns_->setObjectName(QStringLiteral("ColumnBox"));
    columns_->addItems(receiptColumnNames());
    auto *addVariable = makeButton(QStringLiteral("添加变量"), QStringLiteral("AddVariableButton"));
    auto *addColumn = makeButton(QStringLiteral("添加商品列"), QStringLiteral("AddColumnButton"));
    auto *addText = makeButton(QStringLiteral("添加文字"), QStringLiteral("AddTextButton"));
    auto *addLine = makeButton(QStringLiteral("添加分隔线"), QStringLiteral("AddLineButton"));
    auto *addBarcode = makeButton(QStringLiteral("添加条码"), QStringLiteral("AddBarcodeButton"));
    auto *remove = makeButton(QStringLiteral("删除"), QStringLiteral("DeleteButton"));
    adds->addWidget(variables_, 0, 0);
    adds->addWidget(addVariable, 0, 1);
    // A label has no sale lines; a receipt carries its number's barcode already.
    if (number_ == kLabelTemplate) {
        columns_->hide();
        addColumn->hide();
        adds->addWidget(addBarcode, 1, 0);
    } else {
        addBarcode->hide();
        adds->addWidget(columns_, 1, 0);
        adds->addWidget(addColumn, 1, 1);
    }
    adds->addWidget(addText, 2, 0);
    adds->addWidget(addLine, 2, 1);
    adds->addWidget(remove, 3, 1);
    left->addLayout(adds);
    connect(addVariable, &QPushButton::clicked, this, &TFxiaopiao_sheji::AddVariableClick);
    connect(addColumn, &QPushButton::clicked, this, &TFxiaopiao_sheji::AddColumnClick);
    connect(addText, &QPushButton::clicked, this, &TFxiaopiao_sheji::AddTextClick);
    connect(addLine, &QPushButton::clicked, this, &TFxiaopiao_sheji::AddLineClick);
    connect(addBarcode, &QPushButton::clicked, this, &TFxiaopiao_sheji::AddBarcodeClick);
    connect(remove, &QPushButton::clicked, this, &TFxiaopiao_sheji::DeleteClick);
    return left;
}

// Middle: the current item.
QWidget *TFxiaopiao_sheji::buildProperties()
{
    auto *props = new QGroupBox(QStringLiteral("所选项目"), this);
    auto *form = new QFormLayout(props);
    text_ = new QLineEdit(props);
    text_->setObjectName(QStringLiteral("TextEdit"));
    text_->setToolTip(QStringLiteral("方括号中的名称打印成变量或商品列的值，例如“合计：[合计金额]”"));
    form->addRow(QStringLiteral("文字"), text_);
    x_ = mmBox(props, QStringLiteral("XBox"), 120);
    y_ = mmBox(props, QStringLiteral("YBox"), 300);
    width_ = mmBox(props, QStringLiteral("WidthBox"), 120);
    height_ = mmBox(props, QStringLiteral("HeightBox"), 100);
    form->addRow(QStringLiteral("横向位置"), x_);
    form->addRow(QStringLiteral("纵向位置"), y_);
    form->addRow(QStringLiteral("宽度"), width_);
    form->addRow(QStringLiteral("高度"), height_);
    fontSize_ = new QDoubleSpinBox(props);
    fontSize_->setObjectName(QStringLiteral("FontSizeBox"));
    fontSize_->setDecimals(1);
    fontSize_->setRange(4, 48);
    fontSize_->setSingleStep(0.5);
    fontSize_->setSuffix(QStringLiteral(" 磅"));
    form->addRow(QStringLiteral("字号"), fontSize_);
    bold_ = new QCheckBox(QStringLiteral("粗体"), props);
    bold_->setObjectName(QStringLiteral("BoldBox"));
    form->addRow(QString(), bold_);
    align_ = new QComboBox(props);
    align_->setObjectName(QStringLiteral("AlignBox"));
    align_->addItems({QStringLiteral("左对齐"), QStringLiteral("居中"), QStringLiteral("右对齐")});
    form->addRow(QStringLiteral("对齐"), align_);
    memberOnly_ = new QCheckBox(QStringLiteral("只在有会员时打印"), props);
    memberOnly_->setObjectName(QStringLiteral("MemberOnlyBox"));
    form->addRow(QString(), memberOnly_);
    auto *arrows = new QGridLayout;
    const struct {
        const char *caption, *name;
        double dx, dy;
        int row, col;
    } moves[] = {{"↑", "UpButton", 0, -0.5, 0, 1},
                 {"←", "LeftButton", -0.5, 0, 1, 0},
                 {"→", "RightButton", 0.5, 0, 1, 2},
                 {"↓", "DownButton", 0, 0.5, 2, 1}};
    for (const auto &m : moves) {
        auto *b = makeButton(QString::fromUtf8(m.caption), QString::fromUtf8(m.name));
        b->setAutoRepeat(true);
        arrows->addWidget(b, m.row, m.col);
        connect(b, &QPushButton::clicked, this, [this, dx = m.dx, dy = m.dy] { moveBy(dx, dy); });
    }
    form->addRow(QStringLiteral("移动"), arrows);
    bandHeight_ = mmBox(props, QStringLiteral("BandHeightBox"), 300);
    form->addRow(QStringLiteral("区域高度"), bandHeight_);
    auto *hint = new QLabel(number_ == kLabelTemplate
                                ? QStringLiteral("提示：可在右侧预览中点选项目并拖动。每件商品印一张标签；"
                                                 "条码项目把文字（如[条形码]）印成条码，下方带数字。")
                                : QStringLiteral("提示：可在右侧预览中点选项目并拖动。每增加一件商品，"
                                                 "小票加长%1毫米。")
                                      .arg(kReceiptLineSlotMm),
                            props);
    hint->setWordWrap(true);
    form->addRow(hint);
    return props;
}

// Right: the sample receipt.
QWidget *TFxiaopiao_sheji::buildPreview()
{
    preview_ = new ReceiptPreviewLabel(this);
    preview_->setObjectName(QStringLiteral("Preview"));
    preview_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto *scroll = new QScrollArea(this);
    scroll->setWidget(preview_);
    scroll->setWidgetResizable(false);
    scroll->setMinimumWidth(int((t_.isLabel() ? t_.paperWidth : 80) * dotsPerMm_) + 30);
    scroll->setBackgroundRole(QPalette::Dark);
    return scroll;
}

void TFxiaopiao_sheji::connectEditors()
{
    connect(tree_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) {
        if (filling_ || !item)
            return;
        band_ = ReceiptBandKind(item->data(0, BandRole).toInt());
        index_ = item->data(0, IndexRole).toInt();
        showProperties();
        renderPreview();
    });
    connect(name_, &QLineEdit::textEdited, this, [this](const QString &s) {
        t_.name = s;
        modified_ = true;
    });
    connect(paper_, &QComboBox::activated, this, &TFxiaopiao_sheji::paperChosen);
    for (QDoubleSpinBox *box : {labelWidth_, labelHeight_})
        connect(box, &QDoubleSpinBox::valueChanged, this, [this] {
            if (!filling_)
                resizePaper(labelWidth_->value(), labelHeight_->value(), t_.margin);
        });
    connect(text_, &QLineEdit::textChanged, this, &TFxiaopiao_sheji::propertiesEdited);
    for (QDoubleSpinBox *box : {x_, y_, width_, height_, fontSize_, bandHeight_})
        connect(box, &QDoubleSpinBox::valueChanged, this, &TFxiaopiao_sheji::propertiesEdited);
    connect(bold_, &QCheckBox::toggled, this, &TFxiaopiao_sheji::propertiesEdited);
    connect(memberOnly_, &QCheckBox::toggled, this, &TFxiaopiao_sheji::propertiesEdited);
    connect(align_, &QComboBox::currentIndexChanged, this, &TFxiaopiao_sheji::propertiesEdited);
    preview_->pressed = [this](QPointF px) { pressedAt(px / dotsPerMm_); };
    preview_->dragged = [this](QPointF px) { moveBy(px.x() / dotsPerMm_, px.y() / dotsPerMm_); };
}

void TFxiaopiao_sheji::paperChosen()
{
    const double width = paper_->currentData().toDouble();
    resizePaper(width, 0, width < 70 ? 3 : 4);
}

void TFxiaopiao_sheji::resizePaper(double width, double height, double margin)
{
    const double oldWidth = t_.contentWidth(), oldHeight = t_.pageHeight - 2 * t_.margin;
    t_.paperWidth = width;
    t_.pageHeight = height;
    t_.margin = margin;
    // Items keep their place in proportion to the new width (and a label's height).
    const double kx = t_.contentWidth() / oldWidth;
    const double ky = t_.isLabel() && oldHeight > 0 ? (height - 2 * margin) / oldHeight : 1;
    for (ReceiptBandKind bk : kBands)
        for (ReceiptItem &i : t_.band(bk).items) {
            i.x *= kx;
            i.width *= kx;
            i.y *= ky;
            i.height *= ky;
        }
    changed();
    showProperties();
}

void TFxiaopiao_sheji::showPaper()
{
    filling_ = true;
    name_->setText(t_.name);
    paper_->setCurrentIndex(t_.paperWidth < 70 ? 0 : 1);
    labelWidth_->setValue(t_.paperWidth);
    labelHeight_->setValue(t_.pageHeight);
    filling_ = false;
}

ReceiptItem *TFxiaopiao_sheji::current()
{
    QList<ReceiptItem> &items = t_.band(band_).items;
    return index_ >= 0 && index_ < items.size() ? &items[index_] : nullptr;
}

void TFxiaopiao_sheji::rebuildTree()
{
    filling_ = true;
    tree_->clear();
    for (ReceiptBandKind bk : kBands) {
        // A label is its one band.
        if (t_.isLabel() && bk != ReceiptBandKind::Header)
            break;
        auto *top = new QTreeWidgetItem(
            tree_, {t_.isLabel() ? QStringLiteral("标签") : QString::fromUtf8(bandCaption(bk))});
        top->setData(0, BandRole, int(bk));
        top->setData(0, IndexRole, -1);
        const QList<ReceiptItem> &items = t_.band(bk).items;
        for (int i = 0; i < items.size(); ++i) {
            auto *child = new QTreeWidgetItem(top, {itemCaption(items[i])});
            child->setData(0, BandRole, int(bk));
            child->setData(0, IndexRole, i);
        }
    }
    tree_->expandAll();
    filling_ = false;
}

void TFxiaopiao_sheji::select(ReceiptBandKind band, int index)
{
    band_ = band;
    index_ = index;
    QTreeWidgetItem *top = tree_->topLevelItem(int(band));
    QTreeWidgetItem *item = index >= 0 && top && index < top->childCount() ? top->child(index) : top;
    filling_ = true;
    tree_->setCurrentItem(item);
    filling_ = false;
    showProperties();
    renderPreview();
}

void TFxiaopiao_sheji::showProperties()
{
    filling_ = true;
    const ReceiptItem *i = current();
    const bool isText = i && i->kind == ReceiptItem::Kind::Text;
    for (QWidget *w : std::initializer_list<QWidget *>{x_, y_, width_, height_, memberOnly_})
        w->setEnabled(i);
    for (QWidget *w : std::initializer_list<QWidget *>{fontSize_, bold_, align_})
        w->setEnabled(isText);
    text_->setEnabled(i && i->kind != ReceiptItem::Kind::Line);
    bandHeight_->setEnabled(!i && band_ != ReceiptBandKind::Detail && !t_.isLabel());
    x_->setMaximum(t_.contentWidth());
    width_->setMaximum(t_.contentWidth());
    if (i) {
        text_->setText(i->text);
        x_->setValue(i->x);
        y_->setValue(i->y);
        width_->setValue(i->width);
        height_->setValue(i->height);
        fontSize_->setValue(i->fontSize);
        bold_->setChecked(i->bold);
        align_->setCurrentIndex(int(i->align));
        memberOnly_->setChecked(i->memberOnly);
    } else {
        text_->clear();
    }
    bandHeight_->setValue(t_.band(band_).height);
    filling_ = false;
}

void TFxiaopiao_sheji::propertiesEdited()
{
    if (filling_)
        return;
    if (ReceiptItem *i = current()) {
        i->text = text_->text();
        i->x = x_->value();
        i->y = y_->value();
        i->width = width_->value();
        i->height = height_->value();
        // A larger font gets the room it needs; a smaller one keeps the item's height.
        if (fontSize_->value() != i->fontSize)
            i->height = std::max(i->height, receiptRowHeightMm(fontSize_->value()));
        i->fontSize = fontSize_->value();
        filling_ = true;
        height_->setValue(i->height);
        filling_ = false;
        i->bold = bold_->isChecked();
        i->align = ReceiptItem::Align(align_->currentIndex());
        i->memberOnly = memberOnly_->isChecked();
        if (QTreeWidgetItem *item = tree_->currentItem())
            item->setText(0, itemCaption(*i));
    } else if (band_ != ReceiptBandKind::Detail) {
        t_.band(band_).height = bandHeight_->value();
    }
    changed();
}

void TFxiaopiao_sheji::changed()
{
    modified_ = true;
    t_.normalise();
    renderPreview();
}

void TFxiaopiao_sheji::renderPreview()
{
    preview_->setPixmap(
        QPixmap::fromImage(receiptImage(t_, sample_, dotsPerMm_, sample_.fixedTime, band_, index_)));
    preview_->resize(preview_->pixmap().size());
}

void TFxiaopiao_sheji::addItem(ReceiptBandKind band, ReceiptItem item)
{
    QList<ReceiptItem> &items = t_.band(band).items;
    items << item;
    changed();
    rebuildTree();
    select(band, int(items.size()) - 1);
    text_->setFocus();
}

void TFxiaopiao_sheji::AddVariableClick()
{
    const QString name = variables_->currentText();
    ReceiptItem i;
    // A title or a name stands alone; any other value under its caption.
    const bool alone = name == QStringLiteral("小票标题") || name == QStringLiteral("商品名称");
    i.text = alone ? QLatin1Char('[') + name + QLatin1Char(']') : name + QStringLiteral("：[") + name + QLatin1Char(']');
    i.x = 0;
    i.width = t_.contentWidth();
    // The detail band prints once per line; a variable belongs above or below the lines.
    const ReceiptBandKind band = band_ == ReceiptBandKind::Header ? band_ : ReceiptBandKind::Footer;
    i.y = t_.band(band).height;
    addItem(band, i);
}

void TFxiaopiao_sheji::AddColumnClick()
{
    ReceiptItem i;
    i.text = QLatin1Char('[') + columns_->currentText() + QLatin1Char(']');
    i.x = 0;
    i.y = 0;
    i.width = std::min(20.0, t_.contentWidth());
    i.fontSize = 8;
    addItem(ReceiptBandKind::Detail, i);
}

void TFxiaopiao_sheji::AddTextClick()
{
    ReceiptItem i;
    i.text = QStringLiteral("新文字");
    i.width = t_.contentWidth();
    i.y = band_ == ReceiptBandKind::Detail ? 0 : t_.band(band_).height;
    addItem(band_, i);
}

void TFxiaopiao_sheji::AddBarcodeClick()
{
    ReceiptItem i;
    i.kind = ReceiptItem::Kind::Barcode;
    i.text = QStringLiteral("[条形码]");
    i.width = t_.contentWidth();
    i.height = 10;
    i.y = std::max(0.0, t_.header.height - i.height);
    addItem(ReceiptBandKind::Header, i);
}

void TFxiaopiao_sheji::AddLineClick()
{
    ReceiptItem i;
    i.kind = ReceiptItem::Kind::Line;
    i.width = t_.contentWidth();
    i.height = 1.4;
    const ReceiptBandKind band = band_ == ReceiptBandKind::Detail ? ReceiptBandKind::Footer : band_;
    i.y = t_.band(band).height;
    addItem(band, i);
}

void TFxiaopiao_sheji::DeleteClick()
{
    if (!current())
        return;
    t_.band(band_).items.removeAt(index_);
    const int next = std::min<int>(index_, int(t_.band(band_).items.size()) - 1);
    changed();
    rebuildTree();
    select(band_, next);
}

void TFxiaopiao_sheji::moveBy(double dxMm, double dyMm)
{
    ReceiptItem *i = current();
    if (!i)
        return;
    // An item moves within the paper's printable width; a full-width one only up and down.
    i->x = std::clamp(i->x + dxMm, 0.0, std::max(0.0, t_.contentWidth() - i->width));
    i->y = std::max(0.0, i->y + dyMm);
    changed();
    showProperties();
}

void TFxiaopiao_sheji::pressedAt(QPointF mm)
{
    const double x = mm.x() - t_.margin;
    double y = mm.y() - t_.margin;
    const double lines = std::max<double>(1, sample_.lines.size());
    ReceiptBandKind band = ReceiptBandKind::Header;
    if (y >= t_.header.height && !t_.isLabel()) {
        y -= t_.header.height;
        if (y < lines * kReceiptLineSlotMm) {
            band = ReceiptBandKind::Detail;
            y = std::fmod(y, kReceiptLineSlotMm);
        } else {
            band = ReceiptBandKind::Footer;
            y -= lines * kReceiptLineSlotMm;
        }
    }
    const QList<ReceiptItem> &items = t_.band(band).items;
    for (int k = int(items.size()) - 1; k >= 0; --k) {
        const ReceiptItem &i = items[k];
        if (QRectF(i.x, i.y, i.width, i.height).contains(x, y)) {
            select(band, k);
            return;
        }
    }
    select(band, -1);
}

void TFxiaopiao_sheji::SaveClick()
{
    t_.normalise();
    if (!Msg::attempt(this, [&] { saveReceiptTemplate(t_, path_); }))
        return;
    modified_ = false;
    Msg::info(this, what_ + QStringLiteral("模板已保存"));
}

void TFxiaopiao_sheji::DefaultClick()
{
    t_ = defaultReceiptTemplate(number_);
    showPaper();
    modified_ = true;
    rebuildTree();
    select(ReceiptBandKind::Header, 0);
}

void TFxiaopiao_sheji::reject()
{
    if (modified_ && !Msg::confirm(this, what_ + QStringLiteral("模板已修改但没有保存，确实要关闭吗？")))
        return;
    QDialog::reject();
}

} // namespace ui
