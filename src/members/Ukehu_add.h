#pragma once
// The editor of one retail member, shown beside the register without blocking it. It works on
// a copy of the member's row and writes, on "确定", what it changed; the register then shows
// the stored row.
#include "db/Value.h"

#include <QDialog>
#include <QHash>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
namespace db {
class Connection;
}

namespace ui {
using namespace db;
class DateBox;

class Tkehu_add : public QDialog {
    Q_OBJECT
public:
    enum class Mode { New, Edit };
    explicit Tkehu_add(Connection &c, QWidget *parent = nullptr);

    // Opens the editor on a new member, or on a stored one (its columns by name).
    void openNew();
    void openEdit(const QHash<QString, Value> &row);
    Mode mode() const { return mode_; }
    qint64 memberId() const { return id_; }
    // Whether anything typed is not yet saved.
    bool hasChanges() const;

    // The birthday shown, invalid when the field is empty.
    QDate birthdayDate() const;
    void setBirthdayDate(const QDate &d);

signals:
    void saved(qint64 id);

public slots:
    void Button1Click();

protected:
    void showEvent(QShowEvent *e) override;

private:
    QWidget *buildRequired(QWidget *page);
    QWidget *buildOptional(QWidget *page);
    QLineEdit *addEdit(QGridLayout *g, int row, const QString &label, const QString &column);
    void fillTypes();
    void load(const QHash<QString, Value> &row);
    // The editor's columns with the values its fields hold; false (after saying why) when a
    // field does not read.
    bool collect(QList<QPair<QString, Value>> *values) const;

    Connection &c_;
    Mode mode_ = Mode::New;
    qint64 id_ = 0;
    QHash<QString, Value> original_;
    bool birthdayTouched_ = false, loading_ = false;
    QTabWidget *tabs_;
    QComboBox *type_, *credit_;
    QHash<QString, QLineEdit *> edits_;
    DateBox *birthday_;
    QToolButton *clearBirthday_;
    QCheckBox *blacklist_;
    QPushButton *ok_, *cancel_;
};

} // namespace ui
