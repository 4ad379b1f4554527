#pragma once
class TDM;
class TFmain;
struct OperatorContext;

// Member types, wholesale customers, suppliers, shop assistants and regions.
void installMembersScreens(TFmain &main, TDM &dm, OperatorContext &ctx);
