#pragma once
// The sales analysis ("销售分析"): for a period and a branch or warehouse, the sales over time
// beside the period before, the categories and brands, sell-through by size and colour, best
// sellers and slow movers, and the members' figures. Each view has its chart (saved as PNG or
// PDF, printed) and its table (exported to .xlsx). A view is read when it is shown.
#include "core/SalesAnalysis.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QSpinBox;
class QTabWidget;
namespace db {
class TDM;
}

namespace ui {
using namespace db;
using namespace core;

class ChartPanel;
class DateBox;
class SizeColorGrid;
class TablePanel;

class TFxiaoshou_fenxi : public QDialog {
    Q_OBJECT
public:
    TFxiaoshou_fenxi(TDM &dm, QWidget *parent = nullptr);

public slots:
    // "查询": reads the shown view for the chosen period and scope; the others when shown.
    void runQuery();

protected:
    void showEvent(QShowEvent *e) override;

private:
    QWidget *buildBar();
    QWidget *buildTrendPage();
    QWidget *buildGroupPage();
    QWidget *buildSizePage();
    QWidget *buildTopPage();
    QWidget *buildMemberPage();
    void applyPreset();
    // Folds the lines noted since the last look, under a progress box when that takes a while;
    // false when it failed or was stopped.
    bool caughtUp();
    void showPage();
    void showTrend();
    void showGroups();
    void showSizes();
    void showTop();
    void showMembers();
    void fillSubjectKeys();

    TDM &dm_;
    QList<ScopeChoice> scopes_;
    AnalysisScope scope_;
    QList<bool> fresh_; // per page: shows the last query
    bool queried_ = false;

    QComboBox *preset_, *scopeBox_;
    DateBox *from_, *to_;
    QCheckBox *wholesale_;
    QTabWidget *pages_;
    // 1.
    QComboBox *trendStep_, *trendKind_, *trendMeasure_;
    ChartPanel *trendChart_;
    TablePanel *trendTable_;
    SalesTrend trend_;
    // 2.
    QComboBox *groupBy_;
    ChartPanel *groupChart_;
    TablePanel *groupTable_;
    // 3.
    QComboBox *subject_, *subjectKey_;
    ChartPanel *sizeChart_;
    SizeColorGrid *sizeGrid_;
    TablePanel *sizeTable_, *ranOutTable_;
    // 4.
    QSpinBox *topCount_, *slowDays_;
    QComboBox *topBy_;
    ChartPanel *topChart_;
    TablePanel *bestTable_, *slowTable_;
    // 5.
    ChartPanel *memberChart_;
    TablePanel *memberTable_;
};

} // namespace ui
