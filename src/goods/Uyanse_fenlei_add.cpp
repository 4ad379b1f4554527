#include "goods/Uyanse_fenlei_add.h"

namespace ui {

TFyanse_fenlei_add::TFyanse_fenlei_add(RecordSet &records, QWidget *parent)
    : MasterEditor(records, QStringLiteral("Fyanse_fenlei_add"), QStringLiteral("颜色组编辑"), parent,
                   QStringLiteral("确定"), QStringLiteral("取消"))
{
    addText(QStringLiteral("颜色组"), QStringLiteral("颜色组"), true);
}

} // namespace ui
