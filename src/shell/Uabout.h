#pragma once
#include <QDialog>

struct OperatorContext;

// The About box: version, program title and the vendor's details.
class Tabout : public QDialog {
    Q_OBJECT
public:
    explicit Tabout(const OperatorContext &ctx, QWidget *parent = nullptr);
};
