#pragma once
#include <QDialog>

class QListWidget;
class QTreeWidget;
class QTreeWidgetItem;
namespace db {
class TDM;
}
namespace core {
struct OperatorContext;
}

namespace ui {
using namespace db;
using namespace core;

// Operators and their rights: a tree of operators with their five rights groups, and the
// check list of the selected group, stored at every click.
class Tcaozuoyuan_list : public QDialog {
    Q_OBJECT
public:
    Tcaozuoyuan_list(TDM &dm, OperatorContext &ctx, QWidget *parent = nullptr);
    void buildTree();

public slots:
    void newClick();
    void editClick();
    void deleteClick();

signals:
    // An editor was opened (tests drive it).
    void editorOpened(QDialog *editor);

protected:
    void showEvent(QShowEvent *e) override;
    void changeEvent(QEvent *e) override;

private:
    void groupSelected(QTreeWidgetItem *item);
    void storeRights();
    void openEditor(qint64 id);

    TDM &dm_;
    OperatorContext &ctx_;
    QTreeWidget *tree_;
    QListWidget *list_;
    QString selectedOperator_;
    int selectedColumn_ = 0;
    bool filling_ = false;
};

} // namespace ui
