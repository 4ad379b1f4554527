#pragma once
class TFmain;
class TDM;
struct OperatorContext;

// The front desk's screens, joined to their menu items and toolbar buttons.
void installCheckoutScreens(TFmain &main, TDM &dm, OperatorContext &ctx);
