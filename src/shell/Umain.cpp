#include "Umain.h"

#include "MessageBox.h"
#include "OperatorContext.h"
#include "Udm.h"

#include <QCloseEvent>
#include <QLabel>
#include <QStatusBar>

TFmain::TFmain(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("FMain"));
    setWindowTitle(QStringLiteral("澜岳店铺收银管理系统"));
    for (int i = 0; i < 3; ++i) {
        status_[i] = new QLabel(this);
        status_[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i + 1));
        statusBar()->addWidget(status_[i], i == 2 ? 1 : 0);
    }
    resize(1024, 700);
}

void TFmain::attach(TDM *dm, OperatorContext *ctx)
{
    dm_ = dm;
    ctx_ = ctx;
    setWindowTitle(ctx->programTitle);
}

void TFmain::setOperatorStatus(const QString &operatorName)
{
    status_[0]->setText(QStringLiteral("操作员：") + operatorName);
}

void TFmain::closeEvent(QCloseEvent *e)
{
    if (Msg::confirm(this, QStringLiteral("确实要退出系统吗？")))
        e->accept();
    else
        e->ignore();
}
