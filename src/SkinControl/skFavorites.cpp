#include "skUseStract.h"

void TSkStract::AddFavorite(const QString&) {}
void TSkStract::DeleteFavorite(const QString&) {}
QStringList TSkStract::favorites() const
{
    return {};
}
void TSkStract::FillHistoryMenu(TSkPopMenu*) {}
void TSkStract::WriteReg(const QString&, const QString&) {}
QString TSkStract::ReadReg(const QString&)
{
    return {};
}
void TSkStract::SavePosition() {}
void TSkStract::LoadPosition() {}
void TSkStract::ReadFavorite() {}
void TSkStract::WriteFavorites() {}
