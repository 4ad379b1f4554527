#include "shell/Ucaozuoyuan_list.h"

#include "core/OperatorContext.h"
#include "core/Operators.h"
#include "core/Rights.h"
#include "db/Udm.h"
#include "shell/DialogParts.h"
#include "shell/MessageBox.h"
#include "shell/Ucaozuoyuan_add.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>

namespace ui {
using namespace db;
using namespace core;

Tcaozuoyuan_list::Tcaozuoyuan_list(TDM &dm, OperatorContext &ctx, QWidget *parent)
    : QDialog(parent), dm_(dm), ctx_(ctx)
{
    setObjectName(QStringLiteral("caozuoyuan_list"));
    setWindowTitle(QStringLiteral("操作员列表"));
    tree_ = new QTreeWidget(this);
    tree_->setObjectName(QStringLiteral("TreeView1"));
    tree_->setHeaderHidden(true);
    tree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("CheckListBox1"));
    auto *panes = new QHBoxLayout;
    panes->addWidget(tree_, 1);
    panes->addWidget(list_, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(panes);
    const auto b = addButtonRow(
        this, layout,
        {QStringLiteral("新建"), QStringLiteral("修改"), QStringLiteral("删除"), QStringLiteral("退出")});
    resize(560, 420);

    connect(b[0], &QPushButton::clicked, this, &Tcaozuoyuan_list::newClick);
    connect(b[1], &QPushButton::clicked, this, &Tcaozuoyuan_list::editClick);
    connect(b[2], &QPushButton::clicked, this, &Tcaozuoyuan_list::deleteClick);
    connect(b[3], &QPushButton::clicked, this, &QDialog::accept);
    connect(tree_, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *it) { groupSelected(it); });
    connect(list_, &QListWidget::itemChanged, this, [this] { storeRights(); });
}

void Tcaozuoyuan_list::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    buildTree();
}

void Tcaozuoyuan_list::changeEvent(QEvent *e)
{
    // The tree follows the table whenever the screen becomes active again (after an editor).
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && isVisible())
        buildTree();
    QDialog::changeEvent(e);
}

void Tcaozuoyuan_list::buildTree()
{
    QSignalBlocker block(tree_);
    // The same node stays selected across a rebuild, so the check list still matches it.
    QString keepOperator, keepGroup;
    if (QTreeWidgetItem *it = tree_->currentItem()) {
        keepOperator = it->parent() ? it->parent()->text(0) : it->text(0);
        keepGroup = it->parent() ? it->text(0) : QString();
    }
    tree_->clear();
    QStringList names;
    Msg::attempt(this, [&] { names = operatorNames(dm_.main()); });
    for (const QString &name : std::as_const(names)) {
        auto *op = new QTreeWidgetItem(tree_, {name});
        for (const RightsGroup &g : rightsGroups()) {
            auto *group = new QTreeWidgetItem(op, {g.node});
            if (name == keepOperator && g.node == keepGroup)
                tree_->setCurrentItem(group);
        }
        if (name == keepOperator && keepGroup.isEmpty())
            tree_->setCurrentItem(op);
    }
    tree_->expandAll();
}

void Tcaozuoyuan_list::groupSelected(QTreeWidgetItem *item)
{
    if (!item || !item->parent())
        return;
    const RightsGroup *group = nullptr;
    for (const RightsGroup &g : rightsGroups())
        if (g.node == item->text(0))
            group = &g;
    if (!group)
        return;
    selectedOperator_ = item->parent()->text(0);
    selectedColumn_ = group->column;
    QString rights;
    Msg::attempt(this, [&] { rights = operatorRights(dm_.main(), selectedOperator_, group->column); });
    filling_ = true;
    list_->clear();
    for (int k = 0; k < group->items.size(); ++k) {
        auto *it = new QListWidgetItem(group->items[k], list_);
        it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        it->setCheckState(k < rights.size() && rights[k] == QLatin1Char('1') ? Qt::Checked : Qt::Unchecked);
    }
    filling_ = false;
}

void Tcaozuoyuan_list::storeRights()
{
    if (filling_ || selectedColumn_ == 0)
        return;
    QString rights;
    for (int k = 0; k < list_->count(); ++k)
        rights += list_->item(k)->checkState() == Qt::Checked ? QLatin1Char('1') : QLatin1Char('0');
    Msg::attempt(this, [&] { core::storeRights(dm_.main(), selectedOperator_, selectedColumn_, rights); });
}

void Tcaozuoyuan_list::openEditor(qint64 id)
{
    auto *editor = new Tcaozuoyuan_add(dm_, id, this);
    connect(editor, &QDialog::finished, this, [this] { buildTree(); });
    editor->show();
    emit editorOpened(editor);
}

void Tcaozuoyuan_list::newClick()
{
    openEditor(-1);
}

void Tcaozuoyuan_list::editClick()
{
    QTreeWidgetItem *it = tree_->currentItem();
    if (!it)
        return;
    if (it->parent()) {
        Msg::info(this, QStringLiteral("请选择低一层节点"));
        return;
    }
    qint64 id = -1;
    if (Msg::attempt(this, [&] { id = operatorId(dm_.main(), it->text(0)); }) && id >= 0)
        openEditor(id);
}

void Tcaozuoyuan_list::deleteClick()
{
    QTreeWidgetItem *it = tree_->currentItem();
    if (!it)
        return;
    // Names compare without regard to case, as the login matches them.
    if (it->text(0).compare(ctx_.operatorName, Qt::CaseInsensitive) == 0) {
        Msg::info(this, QStringLiteral("不能删除自己"));
        return;
    }
    if (it->parent()) {
        Msg::info(this, QStringLiteral("请选择低一层节点"));
        return;
    }
    if (!Msg::confirm(this, QStringLiteral("确实要删除吗？")))
        return;
    bool deleted = false;
    Msg::attempt(this, [&] { deleted = deleteOperator(dm_.main(), it->text(0)); });
    if (deleted)
        delete it;
}

} // namespace ui
