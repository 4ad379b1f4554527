#pragma once
class TFmain;
class TDM;
struct OperatorContext;

// The purchasing screens, joined to their menu items.
void installStockScreens(TFmain &main, TDM &dm, OperatorContext &ctx);
