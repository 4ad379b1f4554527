#include "shell/DialogParts.h"

#include "core/Lookups.h"
#include "shell/MessageBox.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

namespace ui {
using namespace core;

namespace {

class EnterPresses : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                if (auto *b = qobject_cast<QPushButton *>(watched); b && b->isEnabled()) {
                    b->click();
                    return true;
                }
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

bool nameFits(QWidget *box, const QString &what, const QString &text)
{
    if (text.size() <= MaxNameLength)
        return true;
    Msg::info(box, QStringLiteral("“%1”太长：最多 %2 个字，现在有 %3 个字")
                       .arg(what)
                       .arg(MaxNameLength)
                       .arg(text.size()));
    box->setFocus();
    return false;
}

void pressOnEnter(QPushButton *button)
{
    button->setAutoDefault(false);
    button->installEventFilter(new EnterPresses(button));
}

QList<QPushButton *> addButtonRow(QWidget *parent, QBoxLayout *layout, const QStringList &captions)
{
    auto *row = new QHBoxLayout;
    row->addStretch();
    QList<QPushButton *> out;
    for (int i = 0; i < captions.size(); ++i) {
        auto *b = new QPushButton(captions[i], parent);
        b->setObjectName(QStringLiteral("Button%1").arg(i + 1));
        pressOnEnter(b);
        row->addWidget(b);
        out << b;
    }
    layout->addLayout(row);
    return out;
}

void setComboText(QComboBox *box, const QString &text)
{
    box->setCurrentIndex(box->findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive));
    box->setEditText(text);
}

QLabel *headingLabel(const QString &text, QWidget *parent, int larger)
{
    auto *heading = new QLabel(text, parent);
    QFont f = heading->font();
    f.setPointSize(f.pointSize() + larger);
    f.setBold(true);
    heading->setFont(f);
    heading->setAlignment(Qt::AlignCenter);
    return heading;
}

void fillWarehouses(QComboBox *box, Connection &main, const QString &department)
{
    box->clear();
    box->addItems(warehousesOfBranch(main, department));
    box->setCurrentIndex(box->count() > 0 ? 0 : -1);
}

void makeRowList(QTableView *view)
{
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setTabKeyNavigation(false);
    view->verticalHeader()->hide();
}

} // namespace ui
