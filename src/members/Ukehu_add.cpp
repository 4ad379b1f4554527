#include "members/Ukehu_add.h"

#include "core/Clock.h"
#include "core/Lookups.h"
#include "core/Members.h"
#include "shell/DateBox.h"
#include "shell/DialogParts.h"
#include "shell/MessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace ui {
using namespace core;

namespace {
// A stored birthday at this date or before is shown as unknown, as the box always showed it.
const QDate kNoBirthday(1900, 1, 1);

const QStringList kTextColumns = {QStringLiteral("客户类型"), QStringLiteral("客户姓名"),
                                  QStringLiteral("手工编码"), QStringLiteral("联系电话"),
                                  QStringLiteral("联系地址"), QStringLiteral("身份证号"),
                                  QStringLiteral("信用等级"), QStringLiteral("客户单位"),
                                  QStringLiteral("QQ"),       QStringLiteral("黑名单")};
} // namespace

Tkehu_add::Tkehu_add(Connection &c, QWidget *parent) : QDialog(parent), c_(c)
{
    setObjectName(QStringLiteral("Tkehu_add"));
    setWindowTitle(QStringLiteral("客户管理"));
    auto *layout = new QVBoxLayout(this);
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("PageControl1"));
    auto *page = new QWidget(tabs_);
    tabs_->addTab(page, QStringLiteral("基本信息"));
    layout->addWidget(tabs_);
    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->addWidget(buildRequired(page));
    pageLayout->addWidget(buildOptional(page));

    const auto b = addButtonRow(this, layout, {QStringLiteral("确定"), QStringLiteral("取消")});
    ok_ = b[0];
    cancel_ = b[1];
    connect(ok_, &QPushButton::clicked, this, &Tkehu_add::Button1Click);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

    // Enter moves on in the shop's order of typing; it never saves by itself.
    const QList<QPair<QString, QWidget *>> enterOrder = {
        {QStringLiteral("客户姓名"), edits_[QStringLiteral("客户单位")]},
        {QStringLiteral("手工编码"), edits_[QStringLiteral("客户单位")]},
        {QStringLiteral("客户单位"), edits_[QStringLiteral("身份证号")]},
        {QStringLiteral("QQ"), edits_[QStringLiteral("身份证号")]},
        {QStringLiteral("身份证号"), birthday_},
        {QStringLiteral("积分"), edits_[QStringLiteral("联系地址")]},
        {QStringLiteral("联系地址"), edits_[QStringLiteral("联系电话")]},
        {QStringLiteral("联系电话"), ok_},
    };
    for (const auto &[from, to] : enterOrder) {
        QWidget *target = to;
        connect(edits_[from], &QLineEdit::returnPressed, this, [target] { target->setFocus(); });
    }

    connect(birthday_, &DateBox::dateChanged, this, [this] {
        if (!loading_)
            birthdayTouched_ = true;
    });
    connect(clearBirthday_, &QToolButton::clicked, this, [this] { setBirthdayDate(QDate()); });
}

QLineEdit *Tkehu_add::addEdit(QGridLayout *g, int row, const QString &label, const QString &column)
{
    QWidget *owner = g->parentWidget();
    auto *e = new QLineEdit(owner);
    e->setObjectName(QStringLiteral("Edit") + column);
    g->addWidget(new QLabel(label, owner), row, 0);
    g->addWidget(e, row, 1);
    edits_.insert(column, e);
    return e;
}

QWidget *Tkehu_add::buildRequired(QWidget *page)
{
    auto *required = new QGroupBox(QStringLiteral("必填项"), page);
    auto *g1 = new QGridLayout(required);
    type_ = new QComboBox(required);
    type_->setObjectName(QStringLiteral("ComboBox客户类型"));
    type_->setEditable(true);
    type_->setInsertPolicy(QComboBox::NoInsert);
    g1->addWidget(new QLabel(QStringLiteral("客户类型"), required), 0, 0);
    g1->addWidget(type_, 0, 1);
    addEdit(g1, 1, QStringLiteral("客户姓名"), QStringLiteral("客户姓名"));
    addEdit(g1, 2, QStringLiteral("会员卡号"), QStringLiteral("手工编码"));
    addEdit(g1, 3, QStringLiteral("电    话"), QStringLiteral("联系电话"));
    g1->addWidget(new QLabel(QStringLiteral("多个电话请用逗号分开"), required), 3, 2);
    addEdit(g1, 4, QStringLiteral("默认地址"), QStringLiteral("联系地址"));
    return required;
}

QWidget *Tkehu_add::buildOptional(QWidget *page)
{
    auto *optional = new QGroupBox(QStringLiteral("选填项"), page);
    auto *g2 = new QGridLayout(optional);
    addEdit(g2, 0, QStringLiteral("身份证号"), QStringLiteral("身份证号"));
    credit_ = new QComboBox(optional);
    credit_->setObjectName(QStringLiteral("ComboBox信用等级"));
    credit_->addItems({QStringLiteral("好"), QStringLiteral("中"), QStringLiteral("差")});
    g2->addWidget(new QLabel(QStringLiteral("信用等级"), optional), 1, 0);
    g2->addWidget(credit_, 1, 1);
    addEdit(g2, 2, QStringLiteral("客户单位"), QStringLiteral("客户单位"));
    addEdit(g2, 3, QStringLiteral("QQ 号 码"), QStringLiteral("QQ"));
    addEdit(g2, 4, QStringLiteral("可用积分"), QStringLiteral("积分"));
    birthday_ = new DateBox(QStringLiteral("生日"), optional);
    birthday_->setObjectName(QStringLiteral("DateTimePicker1"));
    birthday_->setEmptyAllowed(true);
    clearBirthday_ = new QToolButton(optional);
    clearBirthday_->setObjectName(QStringLiteral("ClearBirthday"));
    clearBirthday_->setText(QStringLiteral("清空"));
    clearBirthday_->setToolTip(QStringLiteral("清空生日"));
    auto *birthdayRow = new QHBoxLayout;
    birthdayRow->addWidget(birthday_, 1);
    birthdayRow->addWidget(clearBirthday_);
    g2->addWidget(new QLabel(QStringLiteral("生    日"), optional), 5, 0);
    g2->addLayout(birthdayRow, 5, 1);
    blacklist_ = new QCheckBox(QStringLiteral("加入黑名单"), optional);
    blacklist_->setObjectName(QStringLiteral("CheckBox1"));
    g2->addWidget(blacklist_, 6, 1);
    return optional;
}

QDate Tkehu_add::birthdayDate() const
{
    return birthday_->date();
}

void Tkehu_add::setBirthdayDate(const QDate &d)
{
    birthday_->setDate(d > kNoBirthday ? d : QDate());
}

void Tkehu_add::fillTypes()
{
    const QString keep = type_->currentText();
    type_->clear();
    Msg::attempt(this, [this] { type_->addItems(lookupList(c_, Lookup::CustomerTypes)); });
    setComboText(type_, keep);
}

void Tkehu_add::load(const QHash<QString, Value> &row)
{
    loading_ = true;
    original_ = row;
    fillTypes();
    setComboText(type_, row.value(QStringLiteral("客户类型")).asString());
    for (auto it = edits_.begin(); it != edits_.end(); ++it)
        it.value()->setText(row.value(it.key()).asString());
    credit_->setCurrentIndex(credit_->findText(row.value(QStringLiteral("信用等级")).asString()));
    setBirthdayDate(row.value(QStringLiteral("生日")).asDate());
    blacklist_->setChecked(row.value(QStringLiteral("黑名单")).asString() == QStringLiteral("是"));
    birthdayTouched_ = false;
    loading_ = false;
    // The calendar of an unknown birthday opens at an age a customer may well have.
    birthday_->setCalendarStart(shopToday().addYears(-30));
}

void Tkehu_add::openNew()
{
    mode_ = Mode::New;
    id_ = 0;
    load({});
    credit_->setCurrentIndex(credit_->findText(QStringLiteral("中")));
    edits_[QStringLiteral("客户姓名")]->setFocus();
    show();
    raise();
    activateWindow();
}

void Tkehu_add::openEdit(const QHash<QString, Value> &row)
{
    mode_ = Mode::Edit;
    id_ = row.value(QStringLiteral("id")).asInt();
    load(row);
    edits_[QStringLiteral("客户姓名")]->setFocus();
    show();
    raise();
    activateWindow();
}

void Tkehu_add::showEvent(QShowEvent *e)
{
    tabs_->setCurrentIndex(0);
    QDialog::showEvent(e);
}

bool Tkehu_add::collect(QList<QPair<QString, Value>> *values) const
{
    for (const QString &column : kTextColumns) {
        if (column == QStringLiteral("客户类型"))
            values->append({column, Value::text(type_->currentText())});
        else if (column == QStringLiteral("信用等级"))
            values->append({column, Value::text(credit_->currentText())});
        else if (column == QStringLiteral("黑名单"))
            values->append(
                {column, Value::text(blacklist_->isChecked() ? QStringLiteral("是") : QStringLiteral("否"))});
        else
            values->append({column, Value::text(edits_[column]->text())});
    }
    const QString points = edits_[QStringLiteral("积分")]->text();
    if (points.trimmed().isEmpty()) {
        values->append({QStringLiteral("积分"), Value::decimal(Decimal())});
    } else {
        const auto d = Decimal::tryParse(points);
        if (!d) {
            Msg::info(const_cast<Tkehu_add *>(this),
                      QStringLiteral("可用积分“%1”不是有效的数字").arg(points.trimmed()));
            return false;
        }
        if (!d->withinLimit()) {
            Msg::info(const_cast<Tkehu_add *>(this), QStringLiteral("可用积分") + fixed4::pastLimit(points));
            return false;
        }
        values->append({QStringLiteral("积分"), Value::decimal(*d)});
    }
    // The birthday's month and day follow the birthday whenever it is changed here; a member
    // whose month and day came from a spreadsheet keeps them until then.
    if (mode_ == Mode::New || birthdayTouched_) {
        const QDate d = birthdayDate();
        values->append({QStringLiteral("生日"), Value::date(d)});
        values->append({QStringLiteral("生日月"), Value::integer(d.isValid() ? d.month() : 0)});
        values->append({QStringLiteral("生日日"), Value::integer(d.isValid() ? d.day() : 0)});
    }
    return true;
}

bool Tkehu_add::hasChanges() const
{
    if (!isVisible())
        return false;
    if (birthdayTouched_)
        return true;
    auto same = [this](const QString &column, const QString &now) {
        return original_.value(column).asString() == now;
    };
    for (auto it = edits_.begin(); it != edits_.end(); ++it)
        if (!same(it.key(), it.value()->text()))
            return true;
    return !same(QStringLiteral("客户类型"), type_->currentText())
           || (mode_ == Mode::Edit && !same(QStringLiteral("信用等级"), credit_->currentText()))
           || blacklist_->isChecked()
                  != (original_.value(QStringLiteral("黑名单")).asString() == QStringLiteral("是"));
}

void Tkehu_add::Button1Click()
{
    MemberSave m;
    m.id = mode_ == Mode::Edit ? id_ : 0;
    m.name = edits_[QStringLiteral("客户姓名")]->text();
    m.card = edits_[QStringLiteral("手工编码")]->text();
    if (m.name.isEmpty()) {
        Msg::info(this, QStringLiteral("请填写客户姓名！！"));
        edits_[QStringLiteral("客户姓名")]->setFocus();
        return;
    }
    if (!nameFits(type_, QStringLiteral("客户类型"), type_->currentText()))
        return;
    for (auto it = edits_.cbegin(); it != edits_.cend(); ++it)
        if (!nameFits(it.value(), it.key(), it.value()->text()))
            return;
    if (!birthday_->check())
        return;
    QList<QPair<QString, Value>> values;
    if (!collect(&values))
        return;
    for (const auto &[column, value] : values) {
        // An existing member gets only what was changed here: points a till added meanwhile
        // stay unless the points were edited.
        if (mode_ == Mode::Edit && original_.contains(column)) {
            const Value &was = original_.value(column);
            const bool figure = column == QStringLiteral("积分");
            if (figure ? was.asDecimal() == value.asDecimal() : was.asString() == value.asString())
                continue;
        }
        m.changes.append({column, value});
    }
    qint64 id = 0;
    try {
        id = saveMember(c_, m);
    } catch (const Refusal &r) {
        // The name was checked above: what the save still refuses concerns the card number.
        Msg::info(this, r.text);
        edits_[QStringLiteral("手工编码")]->setFocus();
        return;
    } catch (const AppError &e) {
        Msg::error(this, e.text);
        return;
    }
    Msg::info(this, QStringLiteral("保存成功"));
    emit saved(id);
    if (mode_ == Mode::New) {
        hide();
        return;
    }
    // Saving again compares with what is stored now.
    for (const auto &[column, value] : values)
        original_.insert(column, value);
    birthdayTouched_ = false;
}

} // namespace ui
