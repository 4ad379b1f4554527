#pragma once
// 系统设置: the receipt style and the number of copies, and the till's own settings (receipt
// title, cash drawer and customer display devices, points rate and rounding), kept in sz.ini.
#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
namespace db {
class TDM;
}
namespace core {
struct OperatorContext;
}

namespace ui {
using namespace db;
using namespace core;

class TFxitong_shezhi : public QDialog {
    Q_OBJECT
public:
    TFxitong_shezhi(TDM &dm, OperatorContext &ctx, QWidget *parent = nullptr);

    // The style whose radio button is checked (1 … 6), 0 when none is.
    int checkedStyle() const;

public slots:
    void Button1Click(); // 确定
    void DesignClick();  // 【预览和自定义默认小票】

protected:
    void showEvent(QShowEvent *e) override;

private:
    void showThumbnail();
    QString configDir() const;

    TDM &dm_;
    OperatorContext &ctx_;
    QButtonGroup *styles_;
    QSpinBox *copies_;
    QLineEdit *title_;
    QComboBox *drawer_, *display_;
    QLineEdit *rate_;
    QCheckBox *rounding_;
    QLabel *thumbnail_;
};

} // namespace ui
