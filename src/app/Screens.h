#pragma once
// Creates every screen of the program once and joins it to the main window's menu and toolbar:
// the one place that knows all the features, so that no feature has to know another.
class TDM;
class TFmain;
struct OperatorContext;

void installScreens(TFmain &main, TDM &dm, OperatorContext &ctx);
