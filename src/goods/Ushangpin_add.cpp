#include "goods/Ushangpin_add.h"

#include "shell/MessageBox.h"
#include "core/SizeColorMatrix.h"

#include <QLineEdit>

TFshangpin_add::TFshangpin_add(RecordSet &records, QWidget *parent)
    : MasterEditor(records, QStringLiteral("Fshangpin_add"), QStringLiteral("商品资料编辑"), parent,
                   QStringLiteral("确定"), QStringLiteral("取消"))
{
    setFieldColumns(2);
    addText(QStringLiteral("商品名称"), QStringLiteral("商品名称"));
    addChoice(QStringLiteral("商品类型"), QStringLiteral("商品类别"),
              QStringLiteral("select * from 商品类型 order by id"), QStringLiteral("商品类型"), {});
    addChoice(QStringLiteral("尺码规则"), QStringLiteral("尺码规则"),
              QStringLiteral("select * from 尺码规则 order by id"), QStringLiteral("尺码规则"), {});
    addChoice(QStringLiteral("颜色组"), QStringLiteral("颜色组"),
              QStringLiteral("select * from 颜色组 order by id"), QStringLiteral("颜色组"), {});
    addText(QStringLiteral("零售单价"), QStringLiteral("零售价格"));
    addText(QStringLiteral("预设进价"), QStringLiteral("预设进价"));
    addText(QStringLiteral("货    号"), QStringLiteral("货号"));
    addChoice(QStringLiteral("品    牌"), QStringLiteral("品牌"),
              QStringLiteral("select * from 品牌 order by id"), QStringLiteral("品牌"), {});

    validate = [](MasterEditor &e) {
        // The article number is taken as typed: blanks count as filled.
        if (e.fieldText(QStringLiteral("货号")).isEmpty()) {
            Msg::info(&e, QStringLiteral("请填写商品货号"));
            e.field(QStringLiteral("货号"))->setFocus();
            return false;
        }
        // Every grid of the article needs rows: its colour group must have colours.
        try {
            if (colorsOfGroup(e.connection(), e.fieldText(QStringLiteral("颜色组"))).isEmpty()) {
                Msg::info(&e, QStringLiteral("保存失败，您选择的颜色组没有设置明细颜色！！"));
                return false;
            }
        } catch (const AppError &err) {
            Msg::error(&e, err.text);
            return false;
        }
        return true;
    };
}
