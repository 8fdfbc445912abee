/*
 * Loads and stores the filings window's choices in one section of the settings file. Read gathers
 * all values at once and replaces what it does not recognise with defaults. Each Write function
 * opens its own TZelvSettings, changes only its own keys and calls UpdateFile, so no settings
 * object is shared or kept between calls. The words for court and payer are the same constants in
 * both directions.
 */
#include "filings/FilingsSettings.h"

#include "settings/ZelvSettings.h"

namespace {

const QString Section = QStringLiteral("Filings");
const QString CourtKey = QStringLiteral("Court");
const QString PayerKey = QStringLiteral("Payer");
const QString WidthKey = QStringLiteral("Width");
const QString HeightKey = QStringLiteral("Height");
const QString SheetCourtKey = QStringLiteral("SheetCourt");
const QString SheetPartiesKey = QStringLiteral("SheetParties");
const QString SheetCaseKey = QStringLiteral("SheetCase");

// These words are stored in the file: changing one makes values already saved under it read as the
// default.
const QString General = QStringLiteral("general");
const QString Arbitration = QStringLiteral("arbitration");
const QString Individual = QStringLiteral("individual");
const QString Organisation = QStringLiteral("organisation");

// Read-modify-write of one key: the file as it is now, our key laid over it.
void WriteOne(const QString &key, const QString &value)
{
    TZelvSettings settings;
    settings.WriteString(Section, key, value);
    settings.UpdateFile();
}

} // namespace

namespace FilingsSettings {

TFilingsWindowSettings Read(QSize minimum, QSize maximum)
{
    const TZelvSettings settings;
    TFilingsWindowSettings read;
    const QString court = settings.ReadString(Section, CourtKey, General).trimmed();
    // Only the one word, in either letter case and with spaces around it ignored, selects
    // arbitration. An empty or misspelt value gives the general court, and the payer below is read
    // the same way.
    read.Court = court.compare(Arbitration, Qt::CaseInsensitive) == 0 ? TCourtKind::Arbitration : TCourtKind::General;
    const QString payer = settings.ReadString(Section, PayerKey, Individual).trimmed();
    read.Organisation = payer.compare(Organisation, Qt::CaseInsensitive) == 0;
    // A missing key gives -1, which fails a minimum of zero or more. Width and height stand or
    // fall together: with a minimum of 800×600, a stored 1000×500 is dropped whole and Size stays
    // invalid.
    const QSize size(settings.ReadInteger(Section, WidthKey, -1), settings.ReadInteger(Section, HeightKey, -1));
    if (size.width() >= minimum.width() && size.height() >= minimum.height() && size.width() <= maximum.width()
        && size.height() <= maximum.height())
        read.Size = size;
    read.SheetCourt = settings.ReadString(Section, SheetCourtKey, QString());
    read.SheetParties = settings.ReadString(Section, SheetPartiesKey, QString());
    read.SheetCase = settings.ReadString(Section, SheetCaseKey, QString());
    return read;
}

void WriteCourt(TCourtKind court)
{
    WriteOne(CourtKey, court == TCourtKind::Arbitration ? Arbitration : General);
}

void WritePayer(bool organisation)
{
    WriteOne(PayerKey, organisation ? Organisation : Individual);
}

void WriteSize(QSize size)
{
    // Both numbers go out in one update, so that the file does not pair a new width with an old
    // height.
    TZelvSettings settings;
    settings.WriteInteger(Section, WidthKey, size.width());
    settings.WriteInteger(Section, HeightKey, size.height());
    settings.UpdateFile();
}

void WriteSheetDetails(const QString &court, const QString &parties, const QString &caseNumber)
{
    // One update for the three texts, which are stored as given; an empty one replaces what was
    // there.
    TZelvSettings settings;
    settings.WriteString(Section, SheetCourtKey, court);
    settings.WriteString(Section, SheetPartiesKey, parties);
    settings.WriteString(Section, SheetCaseKey, caseNumber);
    settings.UpdateFile();
}

} // namespace FilingsSettings
