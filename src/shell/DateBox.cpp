#include "shell/DateBox.h"

#include "core/Clock.h"
#include "core/TypedDate.h"
#include "shell/MessageBox.h"

#include <QAction>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QStyle>

namespace ui {

DateBox::DateBox(const QString &caption, QWidget *parent) : QLineEdit(parent), caption_(caption)
{
    setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    QAction *open = addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    open->setObjectName(QStringLiteral("calendarButton"));
    open->setToolTip(QStringLiteral("选择日期（F4）"));
    connect(open, &QAction::triggered, this, &DateBox::showCalendar);
    connect(this, &QLineEdit::textChanged, this, [this] {
        const QDate d = date();
        if (d != last_) {
            last_ = d;
            emit dateChanged(d);
        }
    });
    // A date typed in another form is shown in the box's own once the box is left.
    connect(this, &QLineEdit::editingFinished, this, [this] {
        if (const QDate d = date(); d.isValid() && text() != shown(d))
            setText(shown(d));
    });
}

QString DateBox::shown(const QDate &d) const
{
    return locale().toString(d, format_);
}

QDate DateBox::date() const
{
    const QString t = text().trimmed();
    if (t.isEmpty())
        return QDate();
    const QDate own = locale().toDate(t, format_);
    return own.isValid() ? own : core::parseTypedDate(t);
}

void DateBox::setDate(const QDate &d)
{
    setText(d.isValid() ? shown(d) : QString());
}

void DateBox::setDisplayFormat(const QString &format)
{
    format_ = format;
    // Wide enough for the longest date of the form and the calendar button.
    setMinimumWidth(fontMetrics().horizontalAdvance(shown(QDate(2026, 12, 30))) + 40);
    if (const QDate d = date(); d.isValid())
        setDate(d);
}

QDate DateBox::startDate() const
{
    if (const QDate d = date(); d.isValid())
        return d;
    return calendarStart_.isValid() ? calendarStart_ : core::shopToday();
}

bool DateBox::check()
{
    const QString t = text().trimmed();
    if (t.isEmpty() ? emptyAllowed_ : date().isValid())
        return true;
    Msg::info(this, t.isEmpty() ? QStringLiteral("请填写%1").arg(caption_)
                                : QStringLiteral("%1“%2”不是有效的日期（例如 2026-12-13）").arg(caption_, t));
    setFocus();
    selectAll();
    return false;
}

void DateBox::showCalendar()
{
    if (!calendar_) {
        calendar_ = new QCalendarWidget(this);
        calendar_->setObjectName(QStringLiteral("calendar"));
        calendar_->setWindowFlags(Qt::Popup);
        calendar_->setLocale(locale());
        const auto take = [this](const QDate &d) {
            setDate(d);
            calendar_->hide();
            setFocus();
        };
        connect(calendar_, &QCalendarWidget::clicked, this, take);
        connect(calendar_, &QCalendarWidget::activated, this, take);
    }
    const QDate d = startDate();
    calendar_->setSelectedDate(d);
    calendar_->setCurrentPage(d.year(), d.month());
    calendar_->adjustSize();
    calendar_->move(mapToGlobal(QPoint(0, height())));
    calendar_->show();
    calendar_->setFocus();
}

void DateBox::keyPressEvent(QKeyEvent *e)
{
    const bool plain = !(e->modifiers() & ~Qt::KeypadModifier);
    if (e->key() == Qt::Key_F4 || (e->key() == Qt::Key_Down && e->modifiers() == Qt::AltModifier)) {
        showCalendar();
        return;
    }
    if (plain && (e->key() == Qt::Key_Up || e->key() == Qt::Key_Down)) {
        // From an empty box the first step lands on the day the calendar would open at.
        const QDate d = date();
        setDate(!d.isValid() ? startDate() : d.addDays(e->key() == Qt::Key_Up ? 1 : -1));
        return;
    }
    QLineEdit::keyPressEvent(e);
}

} // namespace ui
