/*
 * Holds the whole menu tree as constant data: one button array per menu, each button giving its
 * caption, what pressing it does, and the menu, form or data file it leads to. kMenus then ties
 * each array to a menu name, title, screen position and scaling flag. Menus refer to one another
 * only by name, so an OpenMenu target is resolved at run time through findMenu, which returns
 * nullptr for a name not listed in kMenus. formOf turns any button into the form it opens, asking
 * the catalogue for exercise buttons, so the table never names the form of a data file. allMenus
 * exposes the same table for code that walks every menu.
 */
#include "menus/MenuTable.h"

#include "core/Catalogue.h"

#include <QString>
#include <array>

namespace menus {
namespace {

// A leaf that opens a data file: its form is the one the file's program has
// in the catalogue of programs.
constexpr MenuButton exercise(const char16_t *caption, const char *dataFile, bool disabledInWorksheetMode = false)
{
    // Exercise buttons leave target empty and programNumber 0, because their form comes from
    // dataFile later through formOf. disabledInWorksheetMode defaults to false, so only the calls
    // that pass true mark a button.
    return {caption, Action::Exercise, "", dataFile, 0, disabledInWorksheetMode};
}

// Buttons top to bottom; the last one of every menu goes back one level.
constexpr MenuButton kBritainMenu[] = {
    {u"Karta", Action::Form, "MapScreen", "", 0, false},
    {u"Flagga", Action::Form, "FlagScreen", "", 0, false},
    {u"Nationalsång", Action::Form, "AnthemScreen", "", 0, false},
    {u"Till huvudmenyn", Action::Close, "", "", 0, false},
};
// This menu holds all four kinds of button: a sub-menu, a plain form, three exercises and the
// Close button; only "Luringar" is marked as unavailable in worksheet mode.
constexpr MenuButton kWordsMenu[] = {
    {u"Ordförrådet", Action::OpenMenu, "VocabularyMenu", "", 0, false},
    {u"Synonymer", Action::Form, "SynonymList", "", 0, false},
    exercise(u"Rubrik", "BRL23011.DAT"),
    exercise(u"Rimord", "BRL24011.DAT"),
    exercise(u"Luringar", "BRL25001.DAT", true),
    {u"Till föregående meny", Action::Close, "", "", 0, false},
};
// Both vocabulary buttons open the same WordTrainer form and differ only in programNumber, 1001 or
// 1002, which goes with the form because it is not 0. The biology button is the only one here
// marked for worksheet mode.
constexpr MenuButton kVocabularyMenu[] = {
    {u"Allmänna glosor", Action::Form, "WordTrainer", "", 1001, false},
    {u"Speciella glosor", Action::Form, "WordTrainer", "", 1002, false},
    {u"Lite biologi", Action::OpenMenu, "BiologyMenu", "", 0, true},
    {u"Till föregående meny", Action::Close, "", "", 0, false},
};
// Each name here must match a row of kMenus exactly; a misspelt target makes findMenu return
// nullptr for that button.
constexpr MenuButton kBiologyMenu[] = {
    {u"Människa", Action::OpenMenu, "HumanBodyMenu", "", 0, false},
    {u"Växter", Action::OpenMenu, "PlantsMenu", "", 0, false},
    {u"Djur", Action::OpenMenu, "AnimalsMenu", "", 0, false},
    {u"Till föregående meny", Action::Close, "", "", 0, false},
};
// In kMenus this menu's row reuses the title "Lite biologi" rather than a title of its own, and it
// is unscaled like its parent.
constexpr MenuButton kHumanBodyMenu[] = {
    exercise(u"Kroppen", "BRL21301.DAT"),
    exercise(u"Huvudet", "BRL21302.DAT"),
    exercise(u"Andningsorganen", "BRL21303.DAT"),
    exercise(u"Njurarna", "BRL21304.DAT"),
    exercise(u"Matsmältningen", "BRL21305.DAT"),
    exercise(u"Tänderna", "BRL21306.DAT"),
    exercise(u"Skelettet", "BRL21307.DAT"),
    {u"Till föregående meny", Action::Close, "", "", 0, false},
};
constexpr MenuButton kPlantsMenu[] = {
    exercise(u"Vilda växter", "BRL21410.DAT"),
    exercise(u"Växter från trädgården", "BRL21420.DAT"),
    exercise(u"Träd och buskar", "BRL21430.DAT"),
    exercise(u"Frukter och bär", "BRL21440.DAT"),
    {u"Till föregående meny", Action::Close, "", "", 0, false},
};
constexpr MenuButton kAnimalsMenu[] = {
    exercise(u"Fåglar", "BRL21510.DAT"),
    exercise(u"Däggdjur", "BRL21520.DAT"),
    exercise(u"Tamdjur", "BRL21530.DAT"),
    exercise(u"Fiskar och reptiler", "BRL21540.DAT"),
    exercise(u"Insekter och spindlar", "BRL21550.DAT"),
    exercise(u"Småkryp", "BRL21560.DAT"),
    {u"Till föregående meny", Action::Close, "", "", 0, false},
};
// "Adjektiv" leads to ComparisonMenu, whose title in kMenus is "Komparation", so the caption and
// the menu's title differ. Conjunctions is the only exercise opened straight from this level.
constexpr MenuButton kGrammarMenu[] = {
    {u"Substantiv", Action::OpenMenu, "NounsMenu", "", 0, false},
    {u"Adjektiv", Action::OpenMenu, "ComparisonMenu", "", 0, false},
    {u"Räkneord", Action::OpenMenu, "NumeralsMenu", "", 0, false},
    {u"Pronomen", Action::OpenMenu, "PronounsMenu", "", 0, false},
    {u"Verb", Action::OpenMenu, "VerbsMenu", "", 0, false},
    {u"Adverb", Action::OpenMenu, "AdverbsMenu", "", 0, false},
    {u"Prepositioner", Action::OpenMenu, "PrepositionsMenu", "", 0, false},
    exercise(u"Konjunktioner", "BRL38011.DAT"),
    {u"Diverse grammatik", Action::OpenMenu, "MixedGrammarMenu", "", 0, false},
    {u"Till föregående meny", Action::Close, "", "", 0, false},
};
// Two entries open deeper menus (Plural, Esset) between the exercises; "Duell (spel)" is the only
// one marked for worksheet mode.
constexpr MenuButton kNounsMenu[] = {
    exercise(u"A eller an", "BRL31011.DAT"),
    exercise(u"Med eller utan artikel?", "BRL31021.DAT"),
    exercise(u"Med bestämd artikel?", "BRL31031.DAT"),
    exercise(u"Finn formen", "BRL31041.DAT"),
    {u"Plural", Action::OpenMenu, "PluralsMenu", "", 0, false},
    exercise(u"Genitiv", "BRL31061.DAT"),
    {u"Esset", Action::OpenMenu, "SEndingsMenu", "", 0, false},
    exercise(u"Duell (spel)", "BRL31081.DAT", true),
    exercise(u"Substantiverade adj.", "BRL31091.DAT"),
    {u"Till föregående meny", Action::Close, "", "", 0, false},
};
constexpr MenuButton kPluralsMenu[] = {
    exercise(u"Träning 1", "BRL31051.DAT"),
    exercise(u"Träning 2", "BRL31052.DAT"),
    {u"Till föregående meny", Action::Close, "", "", 0, false},
};
constexpr MenuButton kSEndingsMenu[] = {
    exercise(u"Träning 1", "BRL31071.DAT"),
    exercise(u"Träning 2", "BRL31072.DAT"),
    exercise(u"Träning 3", "BRL31073.DAT"),
    exercise(u"Träning 4", "BRL31074.DAT"),
    {u"Till föregående meny", Action::Close, "", "", 0, false},
};
constexpr MenuButton kComparisonMenu[] = {
    exercise(u"Räkna stavelser", "BRL32011.DAT"),
    exercise(u"Komparation med ändelser", "BRL32012.DAT"),
    exercise(u"Komparation med more, most", "BRL32013.DAT"),
    exercise(u"Blandat 1", "BRL32014.DAT"),
    exercise(u"Blandat 2", "BRL32015.DAT"),
    exercise(u"Mycket", "BRL32016.DAT"),
    {u"Till föregående meny", Action::Close, "", "", 0, false},
};
// Only "Klockan" is marked, so in worksheet mode the X-act game stays available while the clock
// exercise does not.
constexpr MenuButton kNumeralsMenu[] = {
    exercise(u"X-act (spel)", "BRL33011.DAT"),
    exercise(u"Klockan", "BRL33021.DAT", true),
    {u"Till föregående meny", Action::Close, "", "", 0, false},
};
// The relative-pronoun exercises sit one level deeper, in RelativePronounsMenu, while the other
// pronoun exercises are opened from here.
constexpr MenuButton kPronounsMenu[] = {
    {u"Relativa pronomen", Action::OpenMenu, "RelativePronounsMenu", "", 0, false},
    exercise(u"Som - as/like", "BRL34021.DAT"),
    exercise(u"As - as i talesätt", "BRL34031.DAT"),
    exercise(u"It is - There is/are?", "BRL34051.DAT"),
    exercise(u"Some/any", "BRL34061.DAT"),
    exercise(u"Blandad träning", "BRL34071.DAT"),
    {u"Till föregående meny", Action::Close, "", "", 0, false},
};
constexpr MenuButton kRelativePronounsMenu[] = {
    exercise(u"Som - who/which", "BRL34011.DAT"),
    exercise(u"Som, vars (who, which, that)", "BRL34041.DAT"),
    {u"Till föregående meny", Action::Close, "", "", 0, false},
};
// The longest menu, with 14 buttons counting Close; its kMenus row places it at top 11, the
// highest of any menu, and seven of its entries open deeper menus.
constexpr MenuButton kVerbsMenu[] = {
    exercise(u"Tidd", "BRL35011.DAT"),
    exercise(u"Oregelbundna verb", "BRL35021.DAT"),
    {u"Tema", Action::OpenMenu, "PrincipalPartsMenu", "", 0, false},
    {u"Tempus", Action::OpenMenu, "TensesMenu", "", 0, false},
    exercise(u"Tampen", "BRL35051.DAT"),
    exercise(u"Contract", "BRL35061.DAT"),
    {u"Building", Action::OpenMenu, "WordBuildingMenu", "", 0, false},
    {u"Be", Action::OpenMenu, "BeMenu", "", 0, false},
    {u"Be-spelet", Action::OpenMenu, "BeGamesMenu", "", 0, true},
    {u"Do it", Action::OpenMenu, "DoItMenu", "", 0, false},
    {u"Passivum", Action::OpenMenu, "PassiveMenu", "", 0, false},
    exercise(u"'Do' eller 'make'", "BRL35121.DAT"),
    exercise(u"Ing-form eller infinitiv", "BRL35131.DAT"),
    {u"Till föregående meny", Action::Close, "", "", 0, false},
};
constexpr MenuButton kPrincipalPartsMenu[] = {
    exercise(u"Träning 1", "BRL35031.DAT"),
    exercise(u"Träning 2", "BRL35032.DAT"),
    exercise(u"Träning 3", "BRL35033.DAT"),
    exercise(u"Träning 4", "BRL35034.DAT"),
    exercise(u"Mästarprovet", "BRL35035.DAT"),
    {u"Till föregående meny", Action::Close, "", "", 0, false},
};
constexpr MenuButton kTensesMenu[] = {
    exercise(u"Träning 1", "BRL35041.DAT"),
    exercise(u"Träning 2", "BRL35042.DAT"),
    exercise(u"Träning 3", "BRL35043.DAT"),
    exercise(u"Träning 4", "BRL35044.DAT"),
    exercise(u"Träning 5", "BRL35045.DAT"),
    exercise(u"Div verb i presens", "BRL35046.DAT"),
    {u"Till föregående meny", Action::Close, "", "", 0, false},
};
constexpr MenuButton kWordBuildingMenu[] = {
    exercise(u"Träning 1", "BRL35071.DAT"),
    exercise(u"Träning 2", "BRL35072.DAT"),
    exercise(u"Finalen", "BRL35073.DAT"),
    {u"Till föregående meny", Action::Close, "", "", 0, false},
};
constexpr MenuButton kBeMenu[] = {
    exercise(u"Träna presens", "BRL35081.DAT"),
    exercise(u"Träna imperfekt", "BRL35082.DAT"),
    {u"Till föregående meny", Action::Close, "", "", 0, false},
};
// None of these buttons is marked, but the only way in, "Be-spelet" in kVerbsMenu, is marked for
// worksheet mode.
constexpr MenuButton kBeGamesMenu[] = {
    exercise(u"Am, are, is - Lätt", "BRL35091.DAT"),
    exercise(u"Am, are, is - Medel", "BRL35092.DAT"),
    exercise(u"Am, are, is - Svår", "BRL35093.DAT"),
    exercise(u"Was, were - Lätt", "BRL35094.DAT"),
    exercise(u"Was, were - Medel", "BRL35095.DAT"),
    exercise(u"Was, were - Svår", "BRL35096.DAT"),
    {u"Till föregående meny", Action::Close, "", "", 0, false},
};
constexpr MenuButton kDoItMenu[] = {
    exercise(u"Träning 1", "BRL35101.DAT"),
    exercise(u"Träning 2", "BRL35102.DAT"),
    exercise(u"Träning 3", "BRL35103.DAT"),
    exercise(u"Träning 4", "BRL35104.DAT"),
    exercise(u"Träning 5", "BRL35105.DAT"),
    exercise(u"Träning 6", "BRL35106.DAT"),
    exercise(u"Examen 1", "BRL35107.DAT"),
    exercise(u"Examen 2", "BRL35108.DAT"),
    exercise(u"Blandat", "BRL35109.DAT"),
    {u"Till föregående meny", Action::Close, "", "", 0, false},
};
constexpr MenuButton kPassiveMenu[] = {
    exercise(u"Träning 1", "BRL35111.DAT"),
    exercise(u"Träning 2", "BRL35112.DAT"),
    exercise(u"Träning 3", "BRL35113.DAT"),
    exercise(u"Träning 4", "BRL35114.DAT"),
    exercise(u"Träning 5", "BRL35115.DAT"),
    exercise(u"Träning 6", "BRL35116.DAT"),
    exercise(u"Träning 7", "BRL35117.DAT"),
    {u"Till föregående meny", Action::Close, "", "", 0, false},
};
constexpr MenuButton kAdverbsMenu[] = {
    exercise(u"Känna igen adverb", "BRL36011.DAT"),
    exercise(u"Bilda adverb", "BRL36012.DAT"),
    exercise(u"Adv/adj? - 1", "BRL36013.DAT"),
    exercise(u"Adv/adj? - 2", "BRL36014.DAT"),
    exercise(u"Adv/adj? - 3", "BRL36015.DAT"),
    {u"Till föregående meny", Action::Close, "", "", 0, false},
};
constexpr MenuButton kPrepositionsMenu[] = {
    exercise(u"På - mycket lätt", "BRL37011.DAT"),
    exercise(u"På - lätt", "BRL37012.DAT"),
    exercise(u"På - svårt", "BRL37013.DAT"),
    exercise(u"Av - lätt", "BRL37014.DAT"),
    exercise(u"Av - svårt", "BRL37015.DAT"),
    exercise(u"I", "BRL37016.DAT"),
    exercise(u"Mot", "BRL37017.DAT"),
    exercise(u"Blandade prepositioner", "BRL37021.DAT"),
    {u"Till föregående meny", Action::Close, "", "", 0, false},
};
constexpr MenuButton kMixedGrammarMenu[] = {
    exercise(u"Blandat 1", "BRL39011.DAT"),
    exercise(u"Blandat 2", "BRL39012.DAT"),
    {u"Till föregående meny", Action::Close, "", "", 0, false},
};
constexpr MenuButton kWritingMenu[] = {
    exercise(u"Stolliga texten", "BRL41011.DAT"),
    exercise(u"Storygin", "BRL41021.DAT"),
    exercise(u"Femman (spel)", "BRL41031.DAT"),
    exercise(u"Berätta", "BRL41041.DAT"),
    exercise(u"Ordföljd", "BRL41051.DAT"),
    {u"Till föregående meny", Action::Close, "", "", 0, false},
};
constexpr MenuButton kListeningAndWritingMenu[] = {
    {u"Diktamen", Action::OpenMenu, "DictationMenu", "", 0, false},
    {u"Alfabetet", Action::OpenMenu, "AlphabetMenu", "", 0, false},
    {u"Till föregående meny", Action::Close, "", "", 0, false},
};
constexpr MenuButton kDictationMenu[] = {
    exercise(u"Diktamen 1", "BRL51011.DAT"),
    exercise(u"Diktamen 2", "BRL51012.DAT"),
    {u"Till föregående meny", Action::Close, "", "", 0, false},
};
constexpr MenuButton kAlphabetMenu[] = {
    exercise(u"Skriv bokstaven", "BRL52021.DAT"),
    exercise(u"Jag stavar - du skriver", "BRL52022.DAT"),
    {u"Till föregående meny", Action::Close, "", "", 0, false},
};
// "TOP 9" opens a form directly, without a data file, among exercises and one sub-menu.
constexpr MenuButton kReadingMenu[] = {
    exercise(u"Avslöja", "BRL61011.DAT"),
    exercise(u"Lästräning", "BRL61021.DAT"),
    exercise(u"Horoskop", "BRL61031.DAT"),
    {u"TOP 9", Action::Form, "TopNineForm", "", 0, false},
    {u"Läsförståelse", Action::OpenMenu, "ComprehensionMenu", "", 0, false},
    {u"Till föregående meny", Action::Close, "", "", 0, false},
};
// Reached through "Läsförståelse"; its kMenus row is one of the three with scaled set to false.
constexpr MenuButton kComprehensionMenu[] = {
    exercise(u"A Ghost Story", "BRL61051.DAT"),
    exercise(u"The Kiss", "BRL61052.DAT"),
    exercise(u"Brisky and the Eel", "BRL61053.DAT"),
    exercise(u"The Anecdote", "BRL61054.DAT"),
    exercise(u"The Swindler", "BRL61055.DAT"),
    exercise(u"The Mary Celeste", "BRL61056.DAT"),
    exercise(u"The Settlers", "BRL61057.DAT"),
    {u"Till föregående meny", Action::Close, "", "", 0, false},
};

// Each row is name, title, left, top, scaled and buttons, and the span is sized from the C array
// it points at. The size 32 has to match the rows listed; a 33rd row does not compile. Names must
// be unique, since findMenu returns the first match.
constexpr std::array<Menu, 32> kMenus = {{
    {"BritainMenu", u"Storbritannien", 200, 99, true, kBritainMenu},
    {"WordsMenu", u"Dina ord", 267, 114, true, kWordsMenu},
    {"VocabularyMenu", u"Ordförrådet", 351, 146, true, kVocabularyMenu},
    {"BiologyMenu", u"Lite biologi", 200, 99, false, kBiologyMenu},
    {"HumanBodyMenu", u"Lite biologi", 200, 99, false, kHumanBodyMenu},
    {"PlantsMenu", u"Växter", 200, 99, false, kPlantsMenu},
    {"AnimalsMenu", u"Djur", 200, 99, false, kAnimalsMenu},
    {"GrammarMenu", u"Grammatik", 260, 34, true, kGrammarMenu},
    {"NounsMenu", u"Substantiv", 200, 74, true, kNounsMenu},
    {"PluralsMenu", u"Plural", 200, 99, true, kPluralsMenu},
    {"SEndingsMenu", u"Esset", 301, 73, true, kSEndingsMenu},
    {"ComparisonMenu", u"Komparation", 207, 106, true, kComparisonMenu},
    {"NumeralsMenu", u"Räkneord", 200, 99, true, kNumeralsMenu},
    {"PronounsMenu", u"Pronomen", 205, 51, true, kPronounsMenu},
    {"RelativePronounsMenu", u"Relativa pronomen", 200, 99, true, kRelativePronounsMenu},
    {"VerbsMenu", u"Verb", 240, 11, true, kVerbsMenu},
    {"PrincipalPartsMenu", u"Tema", 301, 106, true, kPrincipalPartsMenu},
    {"TensesMenu", u"Tempus", 301, 106, true, kTensesMenu},
    {"WordBuildingMenu", u"Building", 301, 106, true, kWordBuildingMenu},
    {"BeMenu", u"Be", 301, 106, true, kBeMenu},
    {"BeGamesMenu", u"Be-spelet", 301, 106, true, kBeGamesMenu},
    {"DoItMenu", u"Do it", 301, 72, true, kDoItMenu},
    {"PassiveMenu", u"Passivum", 301, 72, true, kPassiveMenu},
    {"AdverbsMenu", u"Adverb", 200, 99, true, kAdverbsMenu},
    {"PrepositionsMenu", u"Prepositioner", 161, 80, true, kPrepositionsMenu},
    {"MixedGrammarMenu", u"Diverse grammatik", 200, 99, true, kMixedGrammarMenu},
    {"WritingMenu", u"Skriva", 200, 99, true, kWritingMenu},
    {"ListeningAndWritingMenu", u"Lyssna - skriva", 154, 100, true, kListeningAndWritingMenu},
    {"DictationMenu", u"Diktamen", 200, 99, true, kDictationMenu},
    {"AlphabetMenu", u"Alfabetet", 188, 86, true, kAlphabetMenu},
    {"ReadingMenu", u"LÄSA", 200, 99, true, kReadingMenu},
    {"ComprehensionMenu", u"Läs och förstå", 200, 99, false, kComprehensionMenu},
}};

} // namespace

// Only Exercise and Form buttons produce a form name; the other two kinds produce an empty view,
// which callers read as "opens no form".
std::string_view formOf(const MenuButton &button)
{
    switch (button.action) {
    case Action::Exercise:
        // The data file name is read as Latin-1, mapped to its program number, and that number to
        // the catalogue's form, so two exercises share a form exactly when the catalogue gives
        // their programs the same one.
        return core::formOf(core::programNumberOf(QString::fromLatin1(button.dataFile)));
    case Action::Form:
        // target is a string literal with static storage, so the returned view stays valid for the
        // program's life.
        return button.target;
    case Action::OpenMenu:
    // Opening a menu or closing is not opening a form, so both break out to the empty result
    // below.
    case Action::Close:
        break;
    }
    // Also reached for any Action value outside the four named ones.
    return {};
}

// Searches the 32 rows one by one; with this few rows a linear scan needs no index.
const Menu *findMenu(std::string_view name)
{
    // The string_view is compared by content with the row's name, so the caller's string need not
    // be the table's own literal.
    for (const Menu &m : kMenus)
        if (name == m.name)
            return &m;
    // An OpenMenu target missing from kMenus ends here, so callers have to handle nullptr.
    return nullptr;
}

std::span<const Menu> allMenus()
{
    // The array converts to a span over the static table itself, with all 32 rows in declaration
    // order and valid for the program's life.
    return kMenus;
}

} // namespace menus
