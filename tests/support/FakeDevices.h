#pragma once
// Stand-ins for the till's customer display and cash drawer: they remember what the till sent.
#include "core/Devices.h"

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
