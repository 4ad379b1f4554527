#pragma once
// The till ("销售付款"): a retail sale rung up from the keyboard. The screen maps keys onto the
// sale's session (TillSession) through one key table and draws what the session holds: the
// lines, the member panel, the total.
#include "core/Devices.h"
#include "core/TillSession.h"

#include <QDialog>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;
class QTableView;
namespace db {
class TDM;
}
namespace core {
struct TillGoods;
struct OperatorContext;
struct ScannedPiece;
} // namespace core
namespace ui {
class QueryGrid;
class SaleLinesModel;
class TFchengpi_dazhe;
class TFdazhe;
class TFhuiyuan;
class TFshangpin_xuanze;
class TFshoukuan_tishi;
class TFshuliang;
class TFjiaoban;
class TFxiaopiao_tuihuo;
class Tfdanjia;
} // namespace ui

namespace ui {
using namespace db;
using namespace core;

class TFxiaoshou_fukuan : public QDialog {
    Q_OBJECT
public:
    TFxiaoshou_fukuan(TDM &dm, OperatorContext &ctx, QWidget *parent = nullptr);
    ~TFxiaoshou_fukuan() override;

    // The devices (the real ones write to the device files of the settings; tests give fakes).
    void setDevices(std::unique_ptr<CustomerDisplay> display, std::unique_ptr<CashDrawer> drawer);

    // The sale the screen shows.
    TillSession &session() { return session_; }
    // The next showing starts by asking for a receipt to take goods back from.
    void askReceiptOnShow() { askReceipt_ = true; }

signals:
    // A sale was posted: the stock it moved has changed.
    void salePosted();

public slots:
    void pay();            // F5
    void singleDiscount(); // F6
    void batchDiscount();  // F7
    void changeQuantity(); // F8
    void changePrice();    // F2
    void findMember();     // Insert
    void deleteLine();     // Delete
    void deleteAll();      // End
    void openDrawer();     // Space
    void takeBackFromReceipt(); // F9
    void handOver();            // F11

protected:
    void showEvent(QShowEvent *e) override;
    void hideEvent(QHideEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void done(int r) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct KeyFocus;
    struct KeyBinding;
    static const KeyBinding kKeys[];

    QWidget *buildTop();
    QLayout *buildLists();
    QLayout *buildSide();
    QWidget *buildMemberPanel();
    QWidget *buildLegend();
    void search(const QString &text);
    void articleEnter();
    void addFromLookup(int row);
    void addGoods(const TillGoods &goods);
    // One piece of exactly the scanned size and colour, without the grid.
    void addPiece(const ScannedPiece &piece);
    void linesChanged(int current, bool show);
    void showMember();
    void refund();
    void openShiftIfNone();
    void settle(const RetailPayment &payment);
    void printReceipt(const PostedRetailSale &posted);
    int currentLine() const;
    bool followArrow(int step, const KeyFocus &f);
    void focusGuide();
    void focusArticle();
    void addCurrentLookupRow();
    // A key of the table that runs a slot and is taken.
    template <void (TFxiaoshou_fukuan::*Slot)()>
    static bool take(TFxiaoshou_fukuan &till, const KeyFocus &)
    {
        (till.*Slot)();
        return true;
    }
    void hideLookup();
    void checkCard();
    void fitColumns();
    bool handleKey(QWidget *target, QKeyEvent *e);

    TDM &dm_;
    OperatorContext &ctx_;
    TillSession session_;
    std::unique_ptr<CustomerDisplay> display_;
    std::unique_ptr<CashDrawer> drawer_;
    QLabel *title_, *total_;
    QComboBox *guide_, *warehouse_;
    QLineEdit *article_;
    QLineEdit *member_[5];
    QTableView *lines_;
    SaleLinesModel *linesModel_;
    QueryGrid *lookup_;
    QString shownFor_; // the article text whose search the lookup grid shows
    QCheckBox *print_, *preview_;
    QPushButton *payButton_;
    TFshangpin_xuanze *picker_;
    TFdazhe *dazhe_;
    TFchengpi_dazhe *chengpi_;
    TFshuliang *shuliang_;
    Tfdanjia *danjia_;
    TFhuiyuan *huiyuan_;
    TFshoukuan_tishi *shoukuan_;
    TFxiaopiao_tuihuo *xiaopiao_;
    TFjiaoban *jiaoban_;
    bool askReceipt_ = false;
};

} // namespace ui
