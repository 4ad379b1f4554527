#pragma once
// The database settings program: edits kf.ini, tests the connection and creates the
// schema in an empty PostgreSQL database.
#include "db/Udm.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QLabel;

namespace ui {
using namespace db;

class TFdatashezhi : public QDialog {
    Q_OBJECT
public:
    explicit TFdatashezhi(const AppPaths &paths, QWidget *parent = nullptr);

    // The settings as typed; the password is encoded as kf.ini keeps it.
    ConnectionSettings typedSettings() const;
    // Writes kf.ini; throws AppError when it cannot be written.
    void save();
    // Connects with the typed settings; on success, and when `createSchema`, brings the
    // database to the newest version. Returns the text to show.
    QString testConnection(bool createSchema);

private:
    void load();
    void updateEnabled();

    AppPaths paths_;
    QComboBox *mode_;
    QLineEdit *server_, *user_, *password_, *database_;
    QLabel *result_;
};

} // namespace ui
