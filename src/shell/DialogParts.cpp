#include "DialogParts.h"

#include <QBoxLayout>
#include <QPushButton>

QList<QPushButton *> addButtonRow(QWidget *parent, QBoxLayout *layout, const QStringList &captions)
{
    auto *row = new QHBoxLayout;
    row->addStretch();
    QList<QPushButton *> out;
    for (int i = 0; i < captions.size(); ++i) {
        auto *b = new QPushButton(captions[i], parent);
        b->setObjectName(QStringLiteral("Button%1").arg(i + 1));
        b->setAutoDefault(false);
        row->addWidget(b);
        out << b;
    }
    layout->addLayout(row);
    return out;
}
