#pragma once
// The one date box of the program. A date is typed in any usual form ("2026-12-13",
// "2026/12/13", "2026.12.13", "20261213", "1990-1-5", "2026年12月13日") or picked from a calendar
// (F4, Alt+Down or the box's button); Up and Down step a day. What was typed is never dropped
// without a word: a text that is no date stays as it was typed until check() refuses it with a
// message that names the box.
#include <QDate>
#include <QLineEdit>

class QCalendarWidget;

namespace ui {

class DateBox : public QLineEdit {
    Q_OBJECT
public:
    // `caption` names the box in its messages ("生日", "填表日期").
    explicit DateBox(const QString &caption, QWidget *parent = nullptr);

    // The date the text reads as; invalid when the box is empty or holds no date.
    QDate date() const;
    // Shows the date in the display format; an invalid date empties the box.
    void setDate(const QDate &d);
    // How a date is shown ("yyyy-MM-dd" unless set); a text in this form reads back as well.
    void setDisplayFormat(const QString &format);
    // Whether an empty box is an answer (a birthday nobody knows); by default a date is needed.
    void setEmptyAllowed(bool allowed) { emptyAllowed_ = allowed; }
    // Where the calendar opens while the box holds no date: today unless set.
    void setCalendarStart(const QDate &d) { calendarStart_ = d; }
    // True when the box holds a date, or nothing where nothing is allowed. Otherwise says why,
    // naming the box, puts the cursor into it and returns false.
    bool check();
    void showCalendar();

signals:
    // Whenever the date the text reads as changes, to none as well.
    void dateChanged(const QDate &date);

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    QString shown(const QDate &d) const;
    // The date the calendar and the arrow keys start from.
    QDate startDate() const;

    QString caption_, format_;
    bool emptyAllowed_ = false;
    QDate calendarStart_, last_;
    QCalendarWidget *calendar_ = nullptr;
};

} // namespace ui
