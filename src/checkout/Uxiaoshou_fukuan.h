#pragma once
// The till ("销售付款"): a retail sale rung up from the keyboard. The screen reads keys and
// boxes, and hands the work to the sale list (SaleList) and the retail posting.
#include "core/Devices.h"
#include "core/SaleList.h"

#include <QDialog>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QueryGrid;
class SaleLinesModel;
class TDM;
class TFchengpi_dazhe;
class TFdazhe;
class TFhuiyuan;
class TFshangpin_xuanze;
class TFshoukuan_tishi;
class TFshuliang;
class Tfdanjia;
struct OperatorContext;

class TFxiaoshou_fukuan : public QDialog {
    Q_OBJECT
public:
    TFxiaoshou_fukuan(TDM &dm, OperatorContext &ctx, QWidget *parent = nullptr);
    ~TFxiaoshou_fukuan() override;

    // The devices (the real ones write to the device files of the settings; tests give fakes).
    void setDevices(std::unique_ptr<CustomerDisplay> display, std::unique_ptr<CashDrawer> drawer);

    SaleList &sale() { return sale_; }
    QLineEdit *articleBox() const { return article_; }
    QComboBox *guideBox() const { return guide_; }
    QComboBox *warehouseBox() const { return warehouse_; }
    QLabel *totalLabel() const { return total_; }
    QTableView *linesView() const { return lines_; }
    QueryGrid *lookup() const { return lookup_; }
    QLineEdit *memberBox(int i) const { return member_[i]; } // 会员卡, 姓名, 积分, 会员级别, 账户余额
    QCheckBox *printBox() const { return print_; }
    QCheckBox *previewBox() const { return preview_; }
    TFshangpin_xuanze *picker() const { return picker_; }
    TFdazhe *discountDialog() const { return dazhe_; }
    TFchengpi_dazhe *batchDialog() const { return chengpi_; }
    TFshuliang *quantityDialog() const { return shuliang_; }
    Tfdanjia *priceDialog() const { return danjia_; }
    TFhuiyuan *memberDialog() const { return huiyuan_; }
    TFshoukuan_tishi *paymentDialog() const { return shoukuan_; }
    int currentLine() const;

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

protected:
    void showEvent(QShowEvent *e) override;
    void hideEvent(QHideEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void done(int r) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildTop();
    QWidget *buildMemberPanel();
    QWidget *buildLegend();
    void search(const QString &text);
    void articleEnter();
    void addFromLookup(int row);
    void addGoods(qint64 code, const QString &name, const QString &category, Money price, const QString &rule,
                  const QString &group);
    void linesChanged(int current, bool show);
    void hideLookup();
    void checkCard();
    void fitColumns();
    bool handleKey(QWidget *target, QKeyEvent *e);

    TDM &dm_;
    OperatorContext &ctx_;
    SaleList sale_;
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
};
