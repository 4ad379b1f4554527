#pragma once
// The main window: menu and toolbar to every screen, the stock list with one article's
// stock by size and colour, today's takings and the operator in the status bar.
#include <QHash>
#include <QMainWindow>
#include <functional>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QTableView;
namespace db {
class TDM;
}
namespace core {
struct OperatorContext;
}
namespace ui {
class DateBox;
class PagedTableModel;
class SizeColorGrid;
class TFlogin;
} // namespace ui

namespace ui {
using namespace db;
using namespace core;

inline constexpr const char *kProgramVersion = "2012.09.17.00.00";

class TFmain : public QMainWindow {
    Q_OBJECT
public:
    explicit TFmain(QWidget *parent = nullptr);
    ~TFmain() override;
    void attach(TDM *dm, OperatorContext *ctx);
    // The login that switches operators; a login shows its operator here.
    void setLoginDialog(TFlogin *login);

    // A screen opened by a menu item (and the toolbar buttons that open the same screen).
    // Items without a screen stay disabled.
    void registerScreen(const QString &menu, const QString &item, std::function<void()> open);
    // Enables every menu item and toolbar button from the operator's rights.
    void applyRights();
    // Re-reads the logged-in operator's rights from 登陆 and applies them.
    void reloadRights();
    void setOperatorStatus(const QString &operatorName);
    // After a login: the operator's name, rights and help menu.
    void showOperator();
    void setHelpMenuVisible(bool visible);

    // Rebuilds the stock list from the warehouse and article-number filters.
    void shuaxinmain();
    void rebuildMatrix();
    // The first rows of a new stock list are here.
    void stockListShown();
    void showStockCount();
    void computeTakings();
    // Asks before the program ends; true when the user agreed.
    bool confirmExit();

    // The benchmarks time the stock list through these.
    QComboBox *warehouseBox() const { return warehouse_; }
    QLineEdit *articleBox() const { return article_; }
    QTableView *stockView() const { return stockView_; }
    PagedTableModel *stockModel() const { return stockModel_; }

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    struct Item {
        QString menu, item;
        QAction *action = nullptr;
        std::function<void()> open;
    };
    struct Tool {
        QString caption, menu, item; // the screen it opens
        QString rightItem;           // the menu item of `menu` whose right it honours
        QAction *action = nullptr;
    };
    void buildMenus();
    void buildToolbar();
    QWidget *buildQueryBar();
    QWidget *buildTakingsPane();
    QWidget *buildBottomPanel();
    void fillWarehouses();
    void openItem(const QString &menu, const QString &item);
    void showAbout();
    bool enabledFor(const QString &menu, const QString &item) const;

    TDM *dm_ = nullptr;
    OperatorContext *ctx_ = nullptr;
    TFlogin *login_ = nullptr;
    QList<Item> items_;
    QList<Tool> tools_;
    QMenu *helpMenu_ = nullptr;
    QComboBox *warehouse_ = nullptr;
    QLineEdit *article_ = nullptr;
    DateBox *calendar_ = nullptr;
    QLabel *lunar_ = nullptr;
    QTableView *stockView_ = nullptr;
    PagedTableModel *stockModel_ = nullptr;
    QLabel *stockCount_ = nullptr;
    SizeColorGrid *matrix_ = nullptr;
    QGroupBox *matrixPane_ = nullptr;
    QLabel *takings_[6] = {};
    QLabel *status_[3] = {};
    bool exitConfirmed_ = false;
};

} // namespace ui
