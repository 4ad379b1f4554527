#pragma once
// The shell's own screens (operators, password, data reset) joined to the main window's menu.
class TDM;
class TFmain;
struct OperatorContext;

void installShellScreens(TFmain &main, TDM &dm, OperatorContext &ctx);
