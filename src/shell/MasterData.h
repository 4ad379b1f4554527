#pragma once
// The list-and-editor pattern of the master-data screens, built once: a panel with a grid
// over a RecordSet and the buttons of its "操作" frame, and an editor whose fields are bound
// to the record set's current row.
#include "core/Lookups.h"
#include "db/RecordSet.h"

#include <QDialog>
#include <functional>
#include <optional>

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;
class QTableView;
namespace db {
class TDM;
}

namespace ui {
using namespace db;
using namespace core;

class MasterListPanel : public QWidget {
    Q_OBJECT
public:
    // `buttons`: captions among "新增", "修改", "删除", "退出", in the order shown; none: the
    // panel is the grid alone.
    MasterListPanel(RecordSet *records, const QStringList &buttons, QWidget *parent = nullptr);

    RecordSet *records() const { return records_; }
    QTableView *grid() const { return grid_; }

    void setSortable(bool on);
    // Columns summed under the grid.
    void setFooterSums(const QStringList &columns);
    void setEditableInGrid(bool on);
    // A button of the screen's own in the "操作" frame, after the others.
    QPushButton *addButton(const QString &caption, const QString &objectName);

    // The editor for the current row; opened modally by "新增" (on a new row) and "修改".
    std::function<QDialog *()> makeEditor;
    // Fills a new row's starting values.
    std::function<void(RecordSet &)> onAppend;
    // Runs before the confirmation of "删除"; false stops the delete.
    std::function<bool()> beforeDelete;

    // Reloads the rows (every showing of the screen does).
    void reload();
    // Stores an edit typed into the grid; false (after showing why) when it was refused.
    bool postPending();

public slots:
    void addClick();
    void editClick();
    void deleteClick();

signals:
    void exitClicked();

private:
    void openEditor();
    void updateFooter();

    RecordSet *records_;
    QTableView *grid_;
    QLabel *footer_;
    QVBoxLayout *buttons_;
    QStringList sums_;
    bool moving_ = false;
};

class MasterEditor : public QDialog {
    Q_OBJECT
public:
    MasterEditor(RecordSet &records, const QString &objectName, const QString &caption,
                 QWidget *parent = nullptr, const QString &okCaption = QStringLiteral("确定"),
                 const QString &cancelCaption = QStringLiteral("取消"));

    // Fields are laid out in `columns` columns of label and field, in the order added.
    void setFieldColumns(int columns) { fieldColumns_ = columns; }
    QLineEdit *addText(const QString &label, const QString &column, bool enterConfirms = false);
    // A drop-down refilled from the list on every showing, after the fixed entries; typed text
    // is accepted too.
    QComboBox *addChoice(const QString &label, const QString &column, Lookup list,
                         const QStringList &fixedEntries = {}, bool enterConfirms = false);
    QPlainTextEdit *addMemo(const QString &label, const QString &column);
    // A widget of the editor's own below the fields (above the buttons).
    void addBelowFields(QWidget *w);
    // A short explanation beside a field added before.
    void addNote(const QString &column, const QString &note);
    // A field shown only while a new row is entered, with a note beside it.
    QLineEdit *addNewRowOnly(const QString &label, const QString &column, const QString &note);

    QWidget *field(const QString &column) const;
    QString fieldText(const QString &column) const;
    Connection &connection() const { return records_.connection(); }
    RecordSet &records() const { return records_; }

    // Checks before anything is written; a Refusal stops the save and is shown.
    std::function<void(MasterEditor &)> validate;
    // A check for `validate`: the field, trimmed of blanks, must not be empty.
    static std::function<void(MasterEditor &)> requireFilled(const QString &column, const QString &message);
    // What the editor stores beside the row once the row is written (its key is known then). A
    // failure is shown and the dialog stays open: 确定 again tries this part again.
    std::function<void(MasterEditor &)> afterSave;

public slots:
    void Button1Click();

protected:
    void showEvent(QShowEvent *e) override;
    void done(int r) override;

private:
    struct Field {
        Field(QString c, QWidget *w, QLabel *l) : column(std::move(c)), widget(w), label(l) {}
        QString column;
        QWidget *widget;
        QLabel *label;
        QLabel *note = nullptr;
        std::optional<Lookup> list;
        QStringList fixed;
        bool newRowOnly = false;
    };
    void place(Field f);
    void fillChoice(QComboBox *box, const Field &f, const QString &value);
    // The typed fields into the pending row; false (after saying why) when one does not read.
    bool takeFields();

    RecordSet &records_;
    QList<Field> fields_;
    QGridLayout *form_;
    int fieldColumns_ = 1;
};

// A list screen made of one or more panels; every showing reloads them, and closing stores
// an edit still typed into a grid.
class MasterListDialog : public QDialog {
    Q_OBJECT
public:
    MasterListDialog(TDM &dm, const QString &objectName, const QString &caption, QWidget *parent = nullptr);

protected:
    // A panel over `table`, showing `columns` ({name, title, width}); the panels are named
    // "Panel1", "Panel2" ... in the order they are made.
    MasterListPanel *makePanel(const QString &table, const QList<RecordSet::Column> &columns,
                               const QStringList &buttons, QWidget *parent);
    void showEvent(QShowEvent *e) override;
    void done(int r) override;
    TDM &dm_;

private:
    QList<MasterListPanel *> panels_;
};

} // namespace ui
