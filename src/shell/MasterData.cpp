#include "shell/MasterData.h"

#include "shell/DialogParts.h"
#include "shell/MessageBox.h"

#include "db/Udm.h"
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

namespace ui {
using namespace db;

MasterListPanel::MasterListPanel(RecordSet *records, const QStringList &buttons, QWidget *parent)
    : QWidget(parent), records_(records)
{
    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("DBGrid1"));
    grid_->setModel(records_);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the grid for the buttons: the screen works from the keyboard alone.
    grid_->setTabKeyNavigation(false);
    grid_->verticalHeader()->setDefaultSectionSize(24);
    grid_->horizontalHeader()->setStretchLastSection(true);
    footer_ = new QLabel(this);
    footer_->setObjectName(QStringLiteral("Footer"));
    footer_->hide();

    auto *frame = new QGroupBox(QStringLiteral("操作"), this);
    auto *frameLayout = buttons_ = new QVBoxLayout(frame);
    // Each caption with the name of its button and what it does.
    const struct {
        const char *caption, *name;
        void (MasterListPanel::*click)();
    } kinds[] = {{"新增", "ButtonAdd", &MasterListPanel::addClick},
                 {"修改", "ButtonEdit", &MasterListPanel::editClick},
                 {"删除", "ButtonDelete", &MasterListPanel::deleteClick},
                 {"退出", "ButtonExit", &MasterListPanel::exitClicked}};
    for (const QString &caption : buttons) {
        auto *b = new QPushButton(caption, frame);
        pressOnEnter(b);
        frameLayout->addWidget(b);
        for (const auto &k : kinds)
            if (caption == QString::fromUtf8(k.caption)) {
                b->setObjectName(QString::fromLatin1(k.name));
                connect(b, &QPushButton::clicked, this, k.click);
            }
    }
    frameLayout->addStretch();

    auto *left = new QVBoxLayout;
    left->addWidget(grid_, 1);
    left->addWidget(footer_);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    // A screen with buttons of its own places them itself.
    if (buttons.isEmpty())
        frame->hide();
    else
        layout->addWidget(frame);

    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &now, const QModelIndex &before) {
                if (moving_)
                    return;
                // An edit typed into the grid is stored when the cursor leaves its row.
                if (before.isValid() && before.row() == records_->current()
                    && records_->state() != RecordSet::State::Browse) {
                    if (!postPending()) {
                        moving_ = true;
                        grid_->setCurrentIndex(records_->index(records_->current(), now.column()));
                        moving_ = false;
                        return;
                    }
                }
                records_->setCurrent(now.row());
            });
    connect(records_, &RecordSet::currentChanged, this, [this](int row) {
        if (moving_ || row < 0 || grid_->currentIndex().row() == row)
            return;
        moving_ = true;
        grid_->setCurrentIndex(records_->index(row, 0));
        moving_ = false;
    });
    connect(records_, &RecordSet::inputRefused, this, [this](const QString &m) { Msg::info(this, m); });
    connect(records_, &QAbstractItemModel::modelReset, this, &MasterListPanel::updateFooter);
    connect(records_, &QAbstractItemModel::dataChanged, this, &MasterListPanel::updateFooter);
    connect(records_, &QAbstractItemModel::rowsRemoved, this, &MasterListPanel::updateFooter);
}

void MasterListPanel::setSortable(bool on)
{
    grid_->setSortingEnabled(on);
    grid_->horizontalHeader()->setSortIndicatorShown(on);
    if (on)
        grid_->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
}

void MasterListPanel::setFooterSums(const QStringList &columns)
{
    sums_ = columns;
    footer_->setVisible(!columns.isEmpty());
    updateFooter();
}

void MasterListPanel::setEditableInGrid(bool on)
{
    records_->setEditableInGrid(on);
    grid_->setEditTriggers(on ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                    | QAbstractItemView::AnyKeyPressed
                              : QAbstractItemView::NoEditTriggers);
}

void MasterListPanel::updateFooter()
{
    if (sums_.isEmpty())
        return;
    QStringList parts{QStringLiteral("合计 %1 条").arg(records_->count())};
    for (const QString &c : std::as_const(sums_))
        parts << QStringLiteral("%1：%2").arg(c, records_->sum(c).toString());
    footer_->setText(parts.join(QStringLiteral("    ")));
}

QPushButton *MasterListPanel::addButton(const QString &caption, const QString &objectName)
{
    auto *b = new QPushButton(caption, buttons_->parentWidget());
    b->setObjectName(objectName);
    pressOnEnter(b);
    buttons_->insertWidget(buttons_->count() - 1, b); // before the stretch
    return b;
}

void MasterListPanel::reload()
{
    Msg::attempt(this, [this] { records_->open(); });
    for (int i = 0; i < records_->gridColumns().size(); ++i)
        if (records_->gridColumns()[i].width > 0)
            grid_->setColumnWidth(i, records_->gridColumns()[i].width);
    if (records_->current() >= 0)
        grid_->setCurrentIndex(records_->index(records_->current(), 0));
}

bool MasterListPanel::postPending()
{
    return records_->state() == RecordSet::State::Browse || Msg::attempt(this, [this] { records_->post(); });
}

void MasterListPanel::openEditor()
{
    if (!makeEditor)
        return;
    QDialog *editor = makeEditor();
    editor->exec();
    // However the editor closed, nothing of it stays pending.
    if (records_->state() != RecordSet::State::Browse)
        records_->cancel();
    delete editor;
}

void MasterListPanel::addClick()
{
    if (!postPending())
        return;
    records_->append();
    if (onAppend)
        onAppend(*records_);
    openEditor();
}

void MasterListPanel::editClick()
{
    if (!postPending() || records_->current() < 0)
        return;
    records_->edit();
    openEditor();
}

void MasterListPanel::deleteClick()
{
    if (beforeDelete && !beforeDelete())
        return;
    if (Msg::confirm(this, QStringLiteral("确实要删除吗？")))
        Msg::attempt(this, [this] { records_->remove(); });
}

MasterEditor::MasterEditor(RecordSet &records, const QString &objectName, const QString &caption,
                           QWidget *parent, const QString &okCaption, const QString &cancelCaption)
    : QDialog(parent), records_(records)
{
    setObjectName(objectName);
    setWindowTitle(caption);
    auto *layout = new QVBoxLayout(this);
    form_ = new QGridLayout;
    layout->addLayout(form_);
    const auto b = addButtonRow(this, layout, {okCaption, cancelCaption});
    connect(b[0], &QPushButton::clicked, this, &MasterEditor::Button1Click);
    connect(b[1], &QPushButton::clicked, this, &QDialog::reject);
}

void MasterEditor::addBelowFields(QWidget *w)
{
    static_cast<QVBoxLayout *>(layout())->insertWidget(1, w, 1);
}

void MasterEditor::place(Field f)
{
    const int index = int(fields_.size());
    const int row = index / fieldColumns_, col = (index % fieldColumns_) * 3;
    form_->addWidget(f.label, row, col);
    form_->addWidget(f.widget, row, col + 1);
    if (f.note)
        form_->addWidget(f.note, row, col + 2);
    fields_ << f;
}

QLineEdit *MasterEditor::addText(const QString &label, const QString &column, bool enterConfirms)
{
    auto *e = new QLineEdit(this);
    e->setObjectName(QStringLiteral("Edit") + column);
    if (enterConfirms)
        connect(e, &QLineEdit::returnPressed, this, &MasterEditor::Button1Click);
    place({column, e, new QLabel(label, this)});
    return e;
}

QComboBox *MasterEditor::addChoice(const QString &label, const QString &column, Lookup list,
                                   const QStringList &fixedEntries, bool enterConfirms)
{
    auto *c = new QComboBox(this);
    c->setObjectName(QStringLiteral("Combo") + column);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setMinimumWidth(140);
    if (enterConfirms)
        connect(c->lineEdit(), &QLineEdit::returnPressed, this, &MasterEditor::Button1Click);
    Field f{column, c, new QLabel(label, this)};
    f.list = list;
    f.fixed = fixedEntries;
    place(f);
    return c;
}

QPlainTextEdit *MasterEditor::addMemo(const QString &label, const QString &column)
{
    auto *m = new QPlainTextEdit(this);
    m->setObjectName(QStringLiteral("Memo") + column);
    m->setTabChangesFocus(true);
    m->setFixedHeight(80);
    place({column, m, new QLabel(label, this)});
    return m;
}

QLineEdit *MasterEditor::addNewRowOnly(const QString &label, const QString &column, const QString &note)
{
    auto *e = new QLineEdit(this);
    e->setObjectName(QStringLiteral("Edit") + column);
    Field f{column, e, new QLabel(label, this)};
    f.note = new QLabel(note, this);
    f.newRowOnly = true;
    place(f);
    return e;
}

void MasterEditor::addNote(const QString &column, const QString &note)
{
    for (int i = 0; i < fields_.size(); ++i) {
        Field &f = fields_[i];
        if (f.column != column || f.note)
            continue;
        f.note = new QLabel(note, this);
        f.note->setObjectName(QStringLiteral("Note") + column);
        form_->addWidget(f.note, i / fieldColumns_, (i % fieldColumns_) * 3 + 2);
        return;
    }
}

QWidget *MasterEditor::field(const QString &column) const
{
    for (const Field &f : fields_)
        if (f.column == column)
            return f.widget;
    return nullptr;
}

static QString textOf(QWidget *w)
{
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return e->text();
    if (auto *c = qobject_cast<QComboBox *>(w))
        return c->currentText();
    if (auto *m = qobject_cast<QPlainTextEdit *>(w))
        return m->toPlainText();
    return QString();
}

QString MasterEditor::fieldText(const QString &column) const
{
    return textOf(field(column));
}

std::function<void(MasterEditor &)> MasterEditor::requireFilled(const QString &column, const QString &message)
{
    return [column, message](MasterEditor &e) {
        if (e.fieldText(column).trimmed().isEmpty())
            throw Refusal(message);
    };
}

void MasterEditor::fillChoice(QComboBox *box, const Field &f, const QString &value)
{
    box->clear();
    box->addItems(f.fixed);
    if (f.list)
        Msg::attempt(this, [&] { box->addItems(lookupList(records_.connection(), *f.list)); });
    setComboText(box, value);
}

void MasterEditor::showEvent(QShowEvent *e)
{
    const bool inserting = records_.state() == RecordSet::State::Insert;
    for (Field &f : fields_) {
        const QString value = records_.value(f.column).asString();
        if (auto *c = qobject_cast<QComboBox *>(f.widget))
            fillChoice(c, f, value);
        else if (auto *m = qobject_cast<QPlainTextEdit *>(f.widget)) {
            m->setPlainText(value);
        } else if (auto *l = qobject_cast<QLineEdit *>(f.widget)) {
            l->setText(value);
        }
        if (f.newRowOnly) {
            f.widget->setVisible(inserting);
            f.label->setVisible(inserting);
            if (f.note)
                f.note->setVisible(inserting);
        }
    }
    QDialog::showEvent(e);
    if (!fields_.isEmpty())
        fields_.first().widget->setFocus();
}

void MasterEditor::Button1Click()
{
    // A one-line field holds a name or a figure; a memo may run long.
    for (const Field &f : std::as_const(fields_)) {
        if (qobject_cast<QPlainTextEdit *>(f.widget)
            || (f.newRowOnly && records_.state() != RecordSet::State::Insert))
            continue;
        if (!nameFits(f.widget, f.column, textOf(f.widget)))
            return;
    }
    if (validate && !Msg::attempt(this, [this] { validate(*this); }))
        return;
    if (!takeFields())
        return;
    // The database's refusal is shown with the engine's text; the row stays pending.
    if (!Msg::attempt(this, [this] { records_.post(); }))
        return;
    if (!afterSave || Msg::attempt(this, [this] { afterSave(*this); }))
        accept();
}

bool MasterEditor::takeFields()
{
    try {
        for (const Field &f : std::as_const(fields_)) {
            if (f.newRowOnly && records_.state() != RecordSet::State::Insert)
                continue;
            records_.setValue(f.column, records_.fromText(f.column, textOf(f.widget)));
        }
    } catch (const MoneyError &e) {
        // A figure that does not read is the person's to correct, not a failure.
        Msg::info(this, e.text);
        return false;
    } catch (const AppError &e) {
        Msg::error(this, e.text);
        return false;
    }
    return true;
}

void MasterEditor::done(int r)
{
    if (records_.state() != RecordSet::State::Browse)
        records_.cancel();
    QDialog::done(r);
}

MasterListDialog::MasterListDialog(TDM &dm, const QString &objectName, const QString &caption,
                                   QWidget *parent)
    : QDialog(parent), dm_(dm)
{
    setObjectName(objectName);
    setWindowTitle(caption);
    resize(640, 420);
}

MasterListPanel *MasterListDialog::makePanel(const QString &table, const QList<RecordSet::Column> &columns,
                                             const QStringList &buttons, QWidget *parent)
{
    auto *records = new RecordSet(dm_.main(), table, QStringLiteral("id"), this);
    records->setGridColumns(columns);
    auto *panel = new MasterListPanel(records, buttons, parent);
    panel->setObjectName(QStringLiteral("Panel%1").arg(panels_.size() + 1));
    connect(panel, &MasterListPanel::exitClicked, this, &QDialog::accept);
    panels_ << panel;
    return panel;
}

void MasterListDialog::showEvent(QShowEvent *e)
{
    for (MasterListPanel *p : std::as_const(panels_))
        p->reload();
    QDialog::showEvent(e);
}

void MasterListDialog::done(int r)
{
    for (MasterListPanel *p : std::as_const(panels_))
        p->postPending();
    QDialog::done(r);
}

} // namespace ui
