#include "goods/Ushangpin_leibie_add.h"

namespace ui {

TFshangpin_leibie_add::TFshangpin_leibie_add(RecordSet &records, QWidget *parent)
    : MasterEditor(records, QStringLiteral("Fshangpin_leibie_add"), QStringLiteral("商品类别编辑"), parent,
                   QStringLiteral("确定"), QStringLiteral("退出"))
{
    addText(QStringLiteral("商品类别"), QStringLiteral("商品类型"), true);
}

} // namespace ui
