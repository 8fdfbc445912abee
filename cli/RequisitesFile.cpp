/*
 * Takes a requisites file through reading, decoding, recognition and checking, and hands back the
 * block or nothing. A file that cannot be read ends the run with that single error, before any
 * recognition.
 */
#include "cli/RequisitesFile.h"

#include "cli/Diagnostics.h"
#include "batchrun/InputFile.h"
#include "payments/RequisiteChecks.h"
#include "payments/RequisitesRecognition.h"
#include "payments/TextDecoding.h"

std::optional<TRequisites> LoadRequisites(const std::string &file, TRequisitesKind kind)
{
    QByteArray bytes;
    std::string error;
    if (!ReadInputFile(file, bytes, error)) {
        PrintError(error);
        return std::nullopt;
    }
    const TRecognisedRequisites recognised = RecogniseRequisites(DecodeText(bytes).Text, kind);
    const TRequisiteFaults faults = CheckRequisites(recognised);
    // Two passes over the same faults put errors ahead of warnings, whatever order the check
    // returned.
    for (const TRequisiteFault &fault : faults)
        if (fault.Severity == TFaultSeverity::Error)
            PrintError(fault.Message);
    for (const TRequisiteFault &fault : faults)
        if (fault.Severity == TFaultSeverity::Warning)
            PrintWarning(fault.Message);
    // Warnings alone do not hold the block back.
    if (HasErrors(faults))
        return std::nullopt;
    return recognised.Requisites;
}
