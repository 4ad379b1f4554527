#include "goods/Ushangpin_add.h"

#include "core/SizeColorMatrix.h"

#include <QLineEdit>

namespace ui {
using namespace core;

TFshangpin_add::TFshangpin_add(RecordSet &records, QWidget *parent)
    : MasterEditor(records, QStringLiteral("Fshangpin_add"), QStringLiteral("商品资料编辑"), parent,
                   QStringLiteral("确定"), QStringLiteral("取消"))
{
    setFieldColumns(2);
    addText(QStringLiteral("商品名称"), QStringLiteral("商品名称"));
    addChoice(QStringLiteral("商品类型"), QStringLiteral("商品类别"), Lookup::GoodsTypes, {});
    addChoice(QStringLiteral("尺码规则"), QStringLiteral("尺码规则"), Lookup::SizeRules, {});
    addChoice(QStringLiteral("颜色组"), QStringLiteral("颜色组"), Lookup::ColourGroups, {});
    addText(QStringLiteral("零售单价"), QStringLiteral("零售价格"));
    addText(QStringLiteral("预设进价"), QStringLiteral("预设进价"));
    addText(QStringLiteral("货    号"), QStringLiteral("货号"));
    addChoice(QStringLiteral("品    牌"), QStringLiteral("品牌"), Lookup::Brands, {});

    validate = [](MasterEditor &e) {
        // The article number is taken as typed: blanks count as filled.
        if (e.fieldText(QStringLiteral("货号")).isEmpty()) {
            e.field(QStringLiteral("货号"))->setFocus();
            throw Refusal(QStringLiteral("请填写商品货号"));
        }
        // Every grid of the article needs rows: its colour group must have colours.
        if (colorsOfGroup(e.connection(), e.fieldText(QStringLiteral("颜色组"))).isEmpty())
            throw Refusal(QStringLiteral("保存失败，您选择的颜色组没有设置明细颜色！！"));
    };
}

} // namespace ui
