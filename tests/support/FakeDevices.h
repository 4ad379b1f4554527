#pragma once
// Stand-ins for the till's customer display and cash drawer: they remember what the till sent.
#include "TestSupport.h"
#include "checkout/Uxiaoshou_fukuan.h"
#include "core/Devices.h"

#include <QApplication>
#include <QLineEdit>
#include <QStringList>

using namespace core;

class FakeCustomerDisplay : public CustomerDisplay {
public:
    QStringList totals; // every amount shown, in order
    void showTotal(const QString &amountText) override { totals << amountText; }
};

class FakeCashDrawer : public CashDrawer {
public:
    int opened = 0;
    QString failWith; // the message open() answers; "" for a drawer that works
    QString open() override
    {
        if (failWith.isEmpty())
            ++opened;
        return failWith;
    }
};

namespace ts {
// Shows the till with stand-in devices, as a cashier finds it: its window active and the cursor
// in the article box, which it returns.
inline QLineEdit *openTill(ui::TFxiaoshou_fukuan &till)
{
    till.setDevices(std::make_unique<FakeCustomerDisplay>(), std::make_unique<FakeCashDrawer>());
    till.show();
    QApplication::setActiveWindow(&till);
    auto *article = child<QLineEdit>(child(&till, QStringLiteral("PanelTop")), QStringLiteral("Edit1"));
    article->setFocus();
    return article;
}
} // namespace ts
