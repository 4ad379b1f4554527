#pragma once
// Creates the screens once and joins them to the main window's menu and toolbar.
class TDM;
class TFmain;
struct OperatorContext;

void installShellScreens(TFmain &main, TDM &dm, OperatorContext &ctx);
// Every screen of the program.
void installScreens(TFmain &main, TDM &dm, OperatorContext &ctx);
