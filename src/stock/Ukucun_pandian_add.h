#pragma once
// Starting a stocktake ("新建盘点"): the warehouse, and the categories and brands to count (none
// ticked: all of them). The books of that moment are recorded as the count starts.
#include "core/OperatorContext.h"

#include <QDialog>

class QComboBox;
class QListWidget;
namespace db {
class TDM;
}

namespace ui {
using namespace db;
using namespace core;

class TFkucun_pandian_add : public QDialog {
    Q_OBJECT
public:
    TFkucun_pandian_add(TDM &dm, const OperatorContext &ctx, QWidget *parent = nullptr);
    // The count started, once the dialog was accepted.
    qint64 started() const { return started_; }

public slots:
    void Button1Click(); // "开始盘点"

protected:
    void showEvent(QShowEvent *e) override;

private:
    TDM &dm_;
    const OperatorContext &ctx_;
    QComboBox *warehouse_;
    QListWidget *categories_, *brands_;
    qint64 started_ = 0;
};

} // namespace ui
