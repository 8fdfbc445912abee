/*
 * Paints a price sheet into a PDF with Qt's offscreen GUI and prints one error line whether
 * opening or committing fails.
 */
#include "cli/ClaimSheet.h"

#include "cli/Diagnostics.h"
#include "cli/OffscreenGui.h"
#include "batchrun/OutputFile.h"

#include <QPdfWriter>

bool WriteClaimSheet(const TPriceSheet &sheet, const std::string &fileName)
{
    const TOffscreenGui gui;
    TOutputFile file(fileName);
    bool written = file.Open();
    if (written) {
        // The block ends the writer's life before Commit deals with the device it writes to.
        QPdfWriter writer(&file.Device());
        SetPriceSheetPageLayout(writer);
        writer.setResolution(300);
        writer.setTitle(sheet.Title);
        writer.setCreator(QStringLiteral("gosposhlina-duty"));
        PaintPriceSheet(sheet, writer);
    }
    if (!written || !file.Commit()) {
        PrintError(file.Error());
        return false;
    }
    return true;
}
