#include "shell/ShopApplication.h"

#include "db/Errors.h"
#include "shell/MessageBox.h"

namespace ui {
using namespace db;

bool ShopApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const AppError &e) {
        Msg::error(nullptr, e.text);
    } catch (const std::bad_alloc &) {
        throw;
    } catch (const std::exception &e) {
        Msg::error(nullptr, QString::fromLocal8Bit(e.what()));
    }
    return false;
}

} // namespace ui
