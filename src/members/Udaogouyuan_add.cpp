#include "Udaogouyuan_add.h"

#include "MessageBox.h"
#include "Query.h"

#include <QLineEdit>

TFdaogouyuan_add::TFdaogouyuan_add(RecordSet &records, QWidget *parent)
    : MasterEditor(records, QStringLiteral("Fdaogouyuan_add"), QStringLiteral("导购员编辑"), parent, QStringLiteral("确定"), QStringLiteral("取消"))
{
    addText(QStringLiteral("姓名"), QStringLiteral("姓名"), true);

    validate = [](MasterEditor &e) {
        if (e.fieldText(QStringLiteral("姓名")).trimmed().isEmpty()) {
            Msg::info(&e, QStringLiteral("请输入导购员姓名"));
            return false;
        }
        return true;
    };
}
