#include "checkout/Uxitong_shezhi.h"

#include "checkout/Uxiaopiao_sheji.h"
#include "core/OperatorContext.h"
#include "core/ReceiptRenderer.h"
#include "core/ReceiptTemplate.h"
#include "core/TillSettings.h"
#include "db/Udm.h"
#include "shell/DialogParts.h"
#include "shell/MessageBox.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>

namespace ui {
using namespace db;
using namespace core;

namespace {

// Device files a drawer or a pole display is usually reached through.
QStringList deviceCandidates()
{
    QStringList out{QString()};
    const QDir dev(QStringLiteral("/dev"));
    for (const QString &n :
         dev.entryList({QStringLiteral("ttyUSB*"), QStringLiteral("ttyACM*"), QStringLiteral("lp*")},
                       QDir::System | QDir::Files, QDir::Name))
        out << dev.filePath(n);
    const QDir usb(QStringLiteral("/dev/usb"));
    for (const QString &n : usb.entryList({QStringLiteral("lp*")}, QDir::System | QDir::Files, QDir::Name))
        out << usb.filePath(n);
    for (int i = 0; i < 4; ++i)
        if (QFileInfo::exists(QStringLiteral("/dev/ttyS%1").arg(i)))
            out << QStringLiteral("/dev/ttyS%1").arg(i);
    return out;
}

QComboBox *deviceBox(QWidget *parent, const QString &name)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(name);
    box->setEditable(true);
    box->addItems(deviceCandidates());
    box->setMinimumContentsLength(16);
    return box;
}

} // namespace

TFxitong_shezhi::TFxitong_shezhi(TDM &dm, OperatorContext &ctx, QWidget *parent)
    : QDialog(parent), dm_(dm), ctx_(ctx)
{
    setObjectName(QStringLiteral("xitong_shezhi"));
    setWindowTitle(QStringLiteral("系统设置"));

    auto *stylesBox = new QGroupBox(QStringLiteral("多种自定义小票选择和欣赏"), this);
    auto *grid = new QGridLayout;
    styles_ = new QButtonGroup(this);
    for (int n = 1; n <= 6; ++n) {
        auto *b = new QRadioButton(receiptStyleName(n), stylesBox);
        b->setObjectName(QStringLiteral("RadioButton%1").arg(n));
        b->setToolTip(defaultReceiptTemplate(n).name);
        styles_->addButton(b, n);
        grid->addWidget(b, (n - 1) / 3, (n - 1) % 3);
    }
    auto *design = new QPushButton(QStringLiteral("【预览和自定义默认小票】"), stylesBox);
    design->setObjectName(QStringLiteral("DesignButton"));
    pressOnEnter(design);
    grid->addWidget(design, 2, 0, 1, 3);
    thumbnail_ = new QLabel(stylesBox);
    thumbnail_->setObjectName(QStringLiteral("Thumbnail"));
    thumbnail_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    auto *thumbnailArea = new QScrollArea(stylesBox);
    thumbnailArea->setWidget(thumbnail_);
    thumbnailArea->setWidgetResizable(true);
    thumbnailArea->setFixedSize(int(80 * 4) + 24, 380);
    auto *stylesRow = new QHBoxLayout(stylesBox);
    auto *left = new QVBoxLayout;
    left->addLayout(grid);
    left->addStretch();
    stylesRow->addLayout(left);
    stylesRow->addWidget(thumbnailArea, 1);

    auto *copiesBox = new QGroupBox(QStringLiteral("小票打印份数"), this);
    auto *copiesRow = new QHBoxLayout(copiesBox);
    copies_ = new QSpinBox(copiesBox);
    copies_->setObjectName(QStringLiteral("SpinEdit1"));
    copies_->setRange(1, 100);
    copies_->setSingleStep(1);
    copiesRow->addWidget(copies_);
    copiesRow->addWidget(new QLabel(QStringLiteral("份"), copiesBox));
    copiesRow->addStretch();

    auto *tillBox = new QGroupBox(QStringLiteral("收银设置"), this);
    auto *form = new QFormLayout(tillBox);
    title_ = new QLineEdit(tillBox);
    title_->setObjectName(QStringLiteral("TitleEdit"));
    form->addRow(QStringLiteral("小票标题"), title_);
    drawer_ = deviceBox(tillBox, QStringLiteral("DrawerBox"));
    form->addRow(QStringLiteral("钱箱接口"), drawer_);
    display_ = deviceBox(tillBox, QStringLiteral("DisplayBox"));
    form->addRow(QStringLiteral("客显接口"), display_);
    auto *rateRow = new QHBoxLayout;
    rate_ = new QLineEdit(tillBox);
    rate_->setObjectName(QStringLiteral("RateEdit"));
    rateRow->addWidget(new QLabel(QStringLiteral("每消费"), tillBox));
    rateRow->addWidget(rate_);
    rateRow->addWidget(new QLabel(QStringLiteral("元积1分"), tillBox));
    form->addRow(QStringLiteral("积分比例"), rateRow);
    rounding_ = new QCheckBox(QStringLiteral("积分取整（会员积分只加整数部分）"), tillBox);
    rounding_->setObjectName(QStringLiteral("RoundingBox"));
    form->addRow(QStringLiteral("积分取整"), rounding_);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(stylesBox);
    layout->addWidget(copiesBox);
    layout->addWidget(tillBox);
    const auto b = addButtonRow(this, layout, {QStringLiteral("确定"), QStringLiteral("取消")});
    connect(b[0], &QPushButton::clicked, this, &TFxitong_shezhi::Button1Click);
    connect(b[1], &QPushButton::clicked, this, &QDialog::reject);
    connect(design, &QPushButton::clicked, this, &TFxitong_shezhi::DesignClick);
    connect(styles_, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on)
            showThumbnail();
    });
}

int TFxitong_shezhi::checkedStyle() const
{
    return std::max(0, styles_->checkedId());
}

QString TFxitong_shezhi::configDir() const
{
    return dm_.paths().configDir;
}

void TFxitong_shezhi::showEvent(QShowEvent *e)
{
    const TillSettings s = tillSettingsOf(ctx_);
    // No radio button is checked when the style is none of the six.
    styles_->setExclusive(false);
    for (QAbstractButton *b : styles_->buttons())
        b->setChecked(b->text() == ctx_.receiptStyle);
    styles_->setExclusive(true);
    copies_->setValue(s.printCopies);
    title_->setText(s.shopTitle);
    setComboText(drawer_, s.drawerPort);
    setComboText(display_, s.displayPort);
    rate_->setText(s.pointsRate);
    rounding_->setChecked(s.pointsRounding);
    Msg::attempt(this, [&] { ensureDefaultReceiptTemplates(configDir()); });
    showThumbnail();
    QDialog::showEvent(e);
}

void TFxitong_shezhi::showThumbnail()
{
    const int n = checkedStyle();
    if (!n) {
        thumbnail_->clear();
        return;
    }
    ReceiptTemplate t;
    try {
        t = loadReceiptTemplate(receiptTemplatePath(configDir(), n));
    } catch (const FileError &) {
        thumbnail_->setText(QStringLiteral("（模板无法读取）"));
        return;
    }
    const ReceiptSale sample = sampleReceipt();
    const QImage img = receiptImage(t, sample, 4, sample.fixedTime);
    thumbnail_->setPixmap(QPixmap::fromImage(img));
    thumbnail_->setToolTip(t.name);
}

void TFxitong_shezhi::Button1Click()
{
    TillSettings s;
    s.receiptStyle = receiptStyleName(checkedStyle());
    s.printCopies = copies_->value();
    s.shopTitle = title_->text();
    s.drawerPort = drawer_->currentText();
    s.displayPort = display_->currentText();
    s.pointsRate = rate_->text().trimmed();
    s.pointsRounding = rounding_->isChecked();
    try {
        saveTillSettings(s, ctx_, dm_.paths().config(QStringLiteral("sz.ini")));
    } catch (const Refusal &r) {
        Msg::info(this, r.text);
        rate_->setFocus();
        return;
    } catch (const AppError &e) {
        Msg::error(this, e.text);
        return;
    }
    accept();
}

void TFxitong_shezhi::DesignClick()
{
    const int n = checkedStyle();
    if (!n) {
        Msg::info(this, QStringLiteral("请先选择一种小票样式"));
        return;
    }
    if (!Msg::attempt(this, [&] { ensureDefaultReceiptTemplates(configDir()); }))
        return;
    TFxiaopiao_sheji designer(receiptTemplatePath(configDir(), n), n, this);
    designer.exec();
    showThumbnail();
}

} // namespace ui
