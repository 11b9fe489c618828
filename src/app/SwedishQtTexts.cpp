/*
 * Gives Qt's own widgets Swedish texts from a fixed table, as a translator that Startup installs
 * last so that Qt asks it before the system's catalogue. The constructor turns each table row into
 * one entry of texts_, keyed on context, source text and disambiguation. translate builds the same
 * key from Qt's request and looks it up. A text not in the table comes back empty, which Qt takes
 * as "not translated here" and then asks the next translator, so the system's catalogue still
 * supplies everything else.
 */
#include "app/SwedishQtTexts.h"

namespace app {
namespace {

// One row of the table: where Qt asks, what it asks for, and the answer.
struct QtText
{
    // The Qt class name Qt passes as the translation context, such as "QPrintDialog"; the same
    // source text in two contexts, like "Form", makes two separate entries.
    const char *context;
    // Must match Qt's English text character for character, "&" and "%1" included, or the lookup
    // misses and the text stays as the system's catalogue or English has it.
    const char *source;
    // Keeps the same "%1" placeholders as the source, since Qt fills them in after translation.
    const char *swedish;
    // Empty for most rows; only a text that Qt asks for with a disambiguation needs it, as
    // "Folder" does with "All other platforms".
    const char *disambiguation = "";
};

// Source texts exactly as Qt 6 asks for them; the "&" marks the key.
constexpr QtText kTexts[] = {
    // Standard buttons of message boxes and dialogs.
    {"QPlatformTheme", "OK", "OK"},
    {"QPlatformTheme", "Save", "Spara"},
    {"QPlatformTheme", "Save All", "Spara alla"},
    {"QPlatformTheme", "Open", "Öppna"},
    {"QPlatformTheme", "&Yes", "&Ja"},
    {"QPlatformTheme", "Yes to &All", "Ja till &alla"},
    {"QPlatformTheme", "&No", "&Nej"},
    {"QPlatformTheme", "N&o to All", "N&ej till alla"},
    {"QPlatformTheme", "Abort", "Avbryt"},
    {"QPlatformTheme", "Retry", "Försök igen"},
    {"QPlatformTheme", "Ignore", "Ignorera"},
    {"QPlatformTheme", "Close", "Stäng"},
    {"QPlatformTheme", "Cancel", "Avbryt"},
    {"QPlatformTheme", "Discard", "Förkasta"},
    {"QPlatformTheme", "Help", "Hjälp"},
    {"QPlatformTheme", "Apply", "Verkställ"},
    {"QPlatformTheme", "Reset", "Återställ"},
    {"QPlatformTheme", "Restore Defaults", "Återställ standardvärden"},
    // The context menu of multi-line text boxes (the manual).
    {"QWidgetTextControl", "&Undo", "&Ångra"},
    {"QWidgetTextControl", "&Redo", "&Gör om"},
    {"QWidgetTextControl", "Cu&t", "Klipp &ut"},
    {"QWidgetTextControl", "&Copy", "&Kopiera"},
    {"QWidgetTextControl", "Copy &Link Location", "Kopiera &länkadress"},
    {"QWidgetTextControl", "&Paste", "Klistra &in"},
    {"QWidgetTextControl", "Delete", "Ta bort"},
    {"QWidgetTextControl", "Select All", "Markera allt"},
    // The print dialog.
    {"QPrintDialog", "&Print", "&Skriv ut"},
    {"QPrintDialog", "&Options >>", "&Alternativ >>"},
    {"QPrintDialog", "&Options <<", "&Alternativ <<"},
    {"QPrintDialog", "All Pages", "Alla sidor"},
    {"QPrintDialog", "Odd Pages", "Udda sidor"},
    {"QPrintDialog", "Even Pages", "Jämna sidor"},
    {"QPrintDialog", "Local file", "Lokal fil"},
    {"QPrintDialog", "Print to File (PDF)", "Skriv ut till fil (PDF)"},
    {"QPrintDialog", "Write PDF file", "Skriv PDF-fil"},
    {"QPrintDialog", "%1 is a directory.\nPlease choose a different file name.",
     "%1 är en katalog.\nVälj ett annat filnamn."},
    {"QPrintDialog", "File %1 is not writable.\nPlease choose a different file name.",
     "Det går inte att skriva till filen %1.\nVälj ett annat filnamn."},
    {"QPrintDialog", "%1 already exists.\nDo you want to overwrite it?", "%1 finns redan.\nVill du skriva över den?"},
    {"QPrintWidget", "Form", "Formulär"},
    {"QPrintWidget", "&Name:", "&Namn:"},
    {"QPrintWidget", "P&roperties", "&Egenskaper"},
    {"QPrintWidget", "Location:", "Plats:"},
    {"QPrintWidget", "Preview", "Förhandsgranska"},
    {"QPrintWidget", "Type:", "Typ:"},
    {"QPrintWidget", "Output &file:", "Utdata&fil:"},
    {"QPrintSettingsOutput", "Form", "Formulär"},
    {"QPrintSettingsOutput", "Copies:", "Kopior:"},
    {"QPrintSettingsOutput", "Pages", "Sidor"},
    {"QPrintSettingsOutput", "Current Page", "Aktuell sida"},
    {"QPrintSettingsOutput", "Page Set:", "Sidurval:"},
    {"QPrintSettingsOutput", "Reverse", "Omvänd ordning"},
    {"QPrintSettingsOutput", "Options", "Alternativ"},
    {"QPrintSettingsOutput", "Output Settings", "Utskriftsinställningar"},
    {"QPrintSettingsOutput", "Color Mode", "Färgläge"},
    {"QPrintSettingsOutput", "Color", "Färg"},
    {"QPrintSettingsOutput", "Grayscale", "Gråskala"},
    {"QPrintSettingsOutput", "Double Sided Printing", "Dubbelsidig utskrift"},
    {"QPrintSettingsOutput", "Off", "Av"},
    {"QPrintSettingsOutput", "Long side binding", "Bindning längs långsidan"},
    {"QPrintSettingsOutput", "Short side binding", "Bindning längs kortsidan"},
    {"QPrintSettingsOutput",
     "Specify pages or ranges separated by commas. Ranges are specified by two numbers separated by a hyphen. "
     "E.g: 3,5-7,9 prints pages 3, 5, 6, 7 and 9.",
     "Ange sidor eller intervall åtskilda med kommatecken. Ett intervall är två tal med ett bindestreck emellan. "
     "Till exempel skriver 3,5-7,9 ut sidorna 3, 5, 6, 7 och 9."},
    // The printer's properties.
    {"QPrintPropertiesDialog", "Printer Properties", "Skrivaregenskaper"},
    {"QPrintPropertiesDialog", "Job Options", "Utskriftsalternativ"},
    {"QPrintPropertiesWidget", "Form", "Formulär"},
    {"QPrintPropertiesWidget", "Page", "Sida"},
    {"QPrintPropertiesWidget", "Advanced", "Avancerat"},
    {"QPrintPropertiesWidget", "There are conflicts in some options. Please fix them.",
     "Några alternativ går inte ihop. Rätta dem."},
    {"QPageSetupWidget", "Form", "Formulär"},
    {"QPageSetupWidget", "Paper", "Papper"},
    {"QPageSetupWidget", "Custom", "Anpassad"},
    {"QPageSetupWidget", "Width:", "Bredd:"},
    {"QPageSetupWidget", "Height:", "Höjd:"},
    {"QPageSetupWidget", "Orientation", "Orientering"},
    {"QPageSetupWidget", "Reverse landscape", "Omvänt liggande"},
    {"QPageSetupWidget", "Reverse portrait", "Omvänt stående"},
    {"QPageSetupWidget", "Margins", "Marginaler"},
    {"QPageSetupWidget", "top margin", "övre marginal"},
    {"QPageSetupWidget", "left margin", "vänster marginal"},
    {"QPageSetupWidget", "right margin", "höger marginal"},
    {"QPageSetupWidget", "bottom margin", "nedre marginal"},
    {"QPageSetupWidget", "Page Layout", "Sidlayout"},
    {"QPageSetupWidget", "Page order:", "Sidordning:"},
    {"QPageSetupWidget", "Pages per sheet:", "Sidor per ark:"},
    {"QPageSetupWidget", "Millimeters (mm)", "Millimeter (mm)"},
    {"QPageSetupWidget", "Inches (in)", "Tum (in)"},
    {"QPageSetupWidget", "Points (pt)", "Punkter (pt)"},
    // The file dialog behind the print dialog's "...": what the system's
    // catalogue lacks, and a plainer word for the folder above.
    {"QFileDialog", "Look in:", "Leta i:"},
    {"QFileDialog", "Parent Directory", "Mappen ovanför"},
    {"QFileDialog", "Go back", "Gå tillbaka"},
    {"QFileDialog", "Go forward", "Gå framåt"},
    {"QFileDialog", "Go to the parent directory", "Gå till mappen ovanför"},
    {"QFileDialog", "Create a New Folder", "Skapa en ny mapp"},
    {"QFileDialog", "Change to list view mode", "Visa som lista"},
    {"QFileDialog", "Change to detail view mode", "Visa med detaljer"},
    {"QFileDialog", "Sidebar", "Sidopanel"},
    {"QFileDialog", "Files", "Filer"},
    {"QFileDialog", "Recent Places", "Senaste platser"},
    {"QFileDialog", "&Choose", "&Välj"},
    {"QFileDialog", "&New Folder", "&Ny mapp"},
    {"QFileDialog", "Are you sure you want to delete '%1'?", "Vill du verkligen ta bort ”%1”?"},
    {"QFileSystemModel", "Computer", "Dator"},
    {"QAbstractFileIconProvider", "Drive", "Enhet"},
    {"QAbstractFileIconProvider", "Folder", "Mapp", "All other platforms"},
};

// Joins the three parts with newlines, so "Folder" with "All other platforms" gives
// "QAbstractFileIconProvider\nFolder\nAll other platforms". A newline cannot be part of a class
// name, so two different requests do not run together into the same key.
QString keyOf(const char *context, const char *source, const char *disambiguation)
{
    // A null disambiguation, as Qt may pass, gives the same key as an empty one, so such a request
    // still finds the rows that keep the default "".
    return QString::fromUtf8(context) + QLatin1Char('\n') + QString::fromUtf8(source) + QLatin1Char('\n')
        + QString::fromUtf8(disambiguation ? disambiguation : "");
}

} // namespace

// Every key is built once here, so each later lookup is a single search rather than a walk through
// the table.
SwedishQtTexts::SwedishQtTexts()
{
    // The table's UTF-8 Swedish text is turned into QString here, once for each row.
    for (const QtText &t : kTexts)
        texts_.insert(keyOf(t.context, t.source, t.disambiguation), QString::fromUtf8(t.swedish));
}

// The plural count is not used: each text reads the same whatever number Qt passes.
QString SwedishQtTexts::translate(const char *context, const char *sourceText, const char *disambiguation, int) const
{
    // Without a context or source text there is nothing to look up; the empty answer sends Qt on
    // to the next translator.
    if (!context || !sourceText)
        return {};
    // A key missing from texts_ gives an empty string, the same "not here" answer as above.
    return texts_.value(keyOf(context, sourceText, disambiguation));
}

} // namespace app
