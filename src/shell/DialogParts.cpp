#include "DialogParts.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QKeyEvent>
#include <QPushButton>

namespace {

class EnterPresses : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                if (auto *b = qobject_cast<QPushButton *>(watched); b && b->isEnabled()) {
                    b->click();
                    return true;
                }
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void pressOnEnter(QPushButton *button)
{
    button->setAutoDefault(false);
    button->installEventFilter(new EnterPresses(button));
}

QList<QPushButton *> addButtonRow(QWidget *parent, QBoxLayout *layout, const QStringList &captions)
{
    auto *row = new QHBoxLayout;
    row->addStretch();
    QList<QPushButton *> out;
    for (int i = 0; i < captions.size(); ++i) {
        auto *b = new QPushButton(captions[i], parent);
        b->setObjectName(QStringLiteral("Button%1").arg(i + 1));
        pressOnEnter(b);
        row->addWidget(b);
        out << b;
    }
    layout->addLayout(row);
    return out;
}

void setComboText(QComboBox *box, const QString &text)
{
    box->setCurrentIndex(box->findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive));
    box->setEditText(text);
}
