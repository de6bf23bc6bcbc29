#include "KlondikePiles.h"

const PileSetting KlondikePiles[13] = {
    {Stock, StockFlags, 0, GrabRest, StockStyleRecycle, columnX(1), TopRowY, StockFanStep,
     StockFanStep},
    {Tableau, TableauFlags, TableauRules, GrabFaceUpRest, SlotStyleOutline, columnX(1), ColumnRowY,
     0, ColumnFanStep},
    {Tableau, TableauFlags, TableauRules, GrabFaceUpRest, SlotStyleOutline, columnX(2), ColumnRowY,
     0, ColumnFanStep},
    {Tableau, TableauFlags, TableauRules, GrabFaceUpRest, SlotStyleOutline, columnX(3), ColumnRowY,
     0, ColumnFanStep},
    {Tableau, TableauFlags, TableauRules, GrabFaceUpRest, SlotStyleOutline, columnX(4), ColumnRowY,
     0, ColumnFanStep},
    {Tableau, TableauFlags, TableauRules, GrabFaceUpRest, SlotStyleOutline, columnX(5), ColumnRowY,
     0, ColumnFanStep},
    {Tableau, TableauFlags, TableauRules, GrabFaceUpRest, SlotStyleOutline, columnX(6), ColumnRowY,
     0, ColumnFanStep},
    {Tableau, TableauFlags, TableauRules, GrabFaceUpRest, SlotStyleOutline, columnX(7), ColumnRowY,
     0, ColumnFanStep},
    {Waste, WasteFlags, WasteRules, GrabTop, EmptyStyleNone, WasteX, TopRowY, 0, 0},
    {Foundation, FoundationFlags, FoundationRules, GrabTop, SlotStyleOutline, columnX(4), TopRowY,
     0, 0},
    {Foundation, FoundationFlags, FoundationRules, GrabTop, SlotStyleOutline, columnX(5), TopRowY,
     0, 0},
    {Foundation, FoundationFlags, FoundationRules, GrabTop, SlotStyleOutline, columnX(6), TopRowY,
     0, 0},
    {Foundation, FoundationFlags, FoundationRules, GrabTop, SlotStyleOutline, columnX(7), TopRowY,
     0, 0},
};

void addKlondikePiles(CardTable& table) {
    for (const PileSetting& s : KlondikePiles)
        table.addPile(s.kind, s.flags, s.dropRules, s.grabMode, s.emptyStyle, s.x, s.y, s.dx, s.dy);
}
