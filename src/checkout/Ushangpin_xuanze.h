#pragma once
// The size and colour picker of the till ("商品选择"): the stock of every size and colour of an
// article in the warehouse; a double click (or Enter) on a cell chooses it.
#include <QDialog>

namespace db {
class TDM;
}
namespace ui {
class SizeColorGrid;
}

namespace ui {
using namespace db;

class TFshangpin_xuanze : public QDialog {
    Q_OBJECT
public:
    TFshangpin_xuanze(TDM &dm, QWidget *parent = nullptr);
    void prepare(const QString &sizeRule, const QString &colorGroup, qint64 goodsCode,
                 const QString &warehouse);
    // Both empty when nothing was chosen.
    QString chosenSize() const { return size_; }
    QString chosenColor() const { return color_; }

public slots:
    void choose();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TDM &dm_;
    SizeColorGrid *grid_;
    QString size_, color_;
};

} // namespace ui
