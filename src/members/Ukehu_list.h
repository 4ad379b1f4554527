#pragma once
// The retail member register: the region tree, the search, the grid (edited in place, sorted
// by a click on a title), the editor, the recharge and the exchange with spreadsheets.
#include <QDialog>
#include <functional>

class QBoxLayout;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
namespace db {
class TDM;
}
namespace core {
struct MemberFilter;
class MemberRecords;
} // namespace core
namespace core {
struct OperatorContext;
}

namespace ui {
class MasterListPanel;
class Tkehu_add;
class TFzhanghu_chongzhi;
} // namespace ui

namespace ui {
using namespace db;
using namespace core;

class Tkehu_list : public QDialog {
    Q_OBJECT
public:
    explicit Tkehu_list(TDM &dm, QWidget *parent = nullptr);

    MemberRecords *records() const { return records_; }
    // The operator and workstation whose shift a recharge's cash goes into.
    void setCashier(const core::OperatorContext *ctx);
    // The grid column sorted by, -1 for the order of the query.
    int sortSection() const { return sortSection_; }

public slots:
    void searchClick();
    void treeClick(QTreeWidgetItem *item);
    void titleClick(int section);
    void newClick();
    void editClick();
    void rechargeClick();
    void roundPointsClick();
    void exportClick();
    void importClick();

protected:
    void showEvent(QShowEvent *e) override;
    void done(int r) override;

private:
    QWidget *buildSearchBox(QWidget *parent);
    QWidget *buildGrid(QWidget *parent);
    QBoxLayout *buildBottomRow(QWidget *parent);
    QPushButton *addButton(QBoxLayout *row, QWidget *owner, const QString &caption);
    // Loads the grid with the condition, in the order of the query.
    void load(const MemberFilter &f);
    void showSortState();
    void reloadRegions();
    bool isTicked(const QString &caption) const;
    // False (after saying so) while the editor holds typed changes not yet saved.
    bool editorFree();

    TDM &dm_;
    MemberRecords *records_;
    MasterListPanel *panel_;
    QTreeWidget *tree_;
    QComboBox *region_;
    QLineEdit *phone_, *qq_, *name_;
    QList<QCheckBox *> ticks_;
    Tkehu_add *editor_;
    TFzhanghu_chongzhi *recharge_;
    int sortSection_ = -1;
    bool sortDescending_ = false;
    bool settingIndicator_ = false;
    QString lastFolder_;
};

} // namespace ui
