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
    return {caption, Action::Exercise, "", dataFile, 0, disabledInWorksheetMode};
}

// Buttons top to bottom; the last one of every menu goes back one level.
constexpr MenuButton kTF1[] = {
    {u"Karta", Action::Form, "TKarta", "", 0, false},
    {u"Flagga", Action::Form, "TFlagga", "", 0, false},
    {u"Nationalsång", Action::Form, "THymn", "", 0, false},
    {u"Till huvudmenyn", Action::Close, "", "", 0, false},
};
constexpr MenuButton kTF2[] = {
    {u"Ordförrådet", Action::OpenMenu, "TF21", "", 0, false},
    {u"Synonymer", Action::Form, "Tlista", "", 0, false},
    exercise(u"Rubrik", "BRL23011.DAT"),
    exercise(u"Rimord", "BRL24011.DAT"),
    exercise(u"Luringar", "BRL25001.DAT", true),
    {u"Till föregående meny", Action::Close, "", "", 0, false},
};
constexpr MenuButton kTF21[] = {
    {u"Allmänna glosor", Action::Form, "TDinaOrd", "", 1001, false},
    {u"Speciella glosor", Action::Form, "TDinaOrd", "", 1002, false},
    {u"Lite biologi", Action::OpenMenu, "TF213", "", 0, true},
    {u"Till föregående meny", Action::Close, "", "", 0, false},
};
constexpr MenuButton kTF213[] = {
    {u"Människa", Action::OpenMenu, "TF2131", "", 0, false},
    {u"Växter", Action::OpenMenu, "TF2132", "", 0, false},
    {u"Djur", Action::OpenMenu, "TF2133", "", 0, false},
    {u"Till föregående meny", Action::Close, "", "", 0, false},
};
constexpr MenuButton kTF2131[] = {
    exercise(u"Kroppen", "BRL21301.DAT"),
    exercise(u"Huvudet", "BRL21302.DAT"),
    exercise(u"Andningsorganen", "BRL21303.DAT"),
    exercise(u"Njurarna", "BRL21304.DAT"),
    exercise(u"Matsmältningen", "BRL21305.DAT"),
    exercise(u"Tänderna", "BRL21306.DAT"),
    exercise(u"Skelettet", "BRL21307.DAT"),
    {u"Till föregående meny", Action::Close, "", "", 0, false},
};
constexpr MenuButton kTF2132[] = {
    exercise(u"Vilda växter", "BRL21410.DAT"),
    exercise(u"Växter från trädgården", "BRL21420.DAT"),
    exercise(u"Träd och buskar", "BRL21430.DAT"),
    exercise(u"Frukter och bär", "BRL21440.DAT"),
    {u"Till föregående meny", Action::Close, "", "", 0, false},
};
constexpr MenuButton kTF2133[] = {
    exercise(u"Fåglar", "BRL21510.DAT"),
    exercise(u"Däggdjur", "BRL21520.DAT"),
    exercise(u"Tamdjur", "BRL21530.DAT"),
    exercise(u"Fiskar och reptiler", "BRL21540.DAT"),
    exercise(u"Insekter och spindlar", "BRL21550.DAT"),
    exercise(u"Småkryp", "BRL21560.DAT"),
    {u"Till föregående meny", Action::Close, "", "", 0, false},
};
constexpr MenuButton kTF3[] = {
    {u"Substantiv", Action::OpenMenu, "TF31", "", 0, false},
    {u"Adjektiv", Action::OpenMenu, "TF321", "", 0, false},
    {u"Räkneord", Action::OpenMenu, "TF33", "", 0, false},
    {u"Pronomen", Action::OpenMenu, "TF34", "", 0, false},
    {u"Verb", Action::OpenMenu, "TF35", "", 0, false},
    {u"Adverb", Action::OpenMenu, "TF36", "", 0, false},
    {u"Prepositioner", Action::OpenMenu, "TF37", "", 0, false},
    exercise(u"Konjunktioner", "BRL38011.DAT"),
    {u"Diverse grammatik", Action::OpenMenu, "TF39", "", 0, false},
    {u"Till föregående meny", Action::Close, "", "", 0, false},
};
constexpr MenuButton kTF31[] = {
    exercise(u"A eller an", "BRL31011.DAT"),
    exercise(u"Med eller utan artikel?", "BRL31021.DAT"),
    exercise(u"Med bestämd artikel?", "BRL31031.DAT"),
    exercise(u"Finn formen", "BRL31041.DAT"),
    {u"Plural", Action::OpenMenu, "TF315", "", 0, false},
    exercise(u"Genitiv", "BRL31061.DAT"),
    {u"Esset", Action::OpenMenu, "TF317", "", 0, false},
    exercise(u"Duell (spel)", "BRL31081.DAT", true),
    exercise(u"Substantiverade adj.", "BRL31091.DAT"),
    {u"Till föregående meny", Action::Close, "", "", 0, false},
};
constexpr MenuButton kTF315[] = {
    exercise(u"Träning 1", "BRL31051.DAT"),
    exercise(u"Träning 2", "BRL31052.DAT"),
    {u"Till föregående meny", Action::Close, "", "", 0, false},
};
constexpr MenuButton kTF317[] = {
    exercise(u"Träning 1", "BRL31071.DAT"),
    exercise(u"Träning 2", "BRL31072.DAT"),
    exercise(u"Träning 3", "BRL31073.DAT"),
    exercise(u"Träning 4", "BRL31074.DAT"),
    {u"Till föregående meny", Action::Close, "", "", 0, false},
};
constexpr MenuButton kTF321[] = {
    exercise(u"Räkna stavelser", "BRL32011.DAT"),
    exercise(u"Komparation med ändelser", "BRL32012.DAT"),
    exercise(u"Komparation med more, most", "BRL32013.DAT"),
    exercise(u"Blandat 1", "BRL32014.DAT"),
    exercise(u"Blandat 2", "BRL32015.DAT"),
    exercise(u"Mycket", "BRL32016.DAT"),
    {u"Till föregående meny", Action::Close, "", "", 0, false},
};
constexpr MenuButton kTF33[] = {
    exercise(u"X-act (spel)", "BRL33011.DAT"),
    exercise(u"Klockan", "BRL33021.DAT", true),
    {u"Till föregående meny", Action::Close, "", "", 0, false},
};
constexpr MenuButton kTF34[] = {
    {u"Relativa pronomen", Action::OpenMenu, "TF341", "", 0, false},
    exercise(u"Som - as/like", "BRL34021.DAT"),
    exercise(u"As - as i talesätt", "BRL34031.DAT"),
    exercise(u"It is - There is/are?", "BRL34051.DAT"),
    exercise(u"Some/any", "BRL34061.DAT"),
    exercise(u"Blandad träning", "BRL34071.DAT"),
    {u"Till föregående meny", Action::Close, "", "", 0, false},
};
constexpr MenuButton kTF341[] = {
    exercise(u"Som - who/which", "BRL34011.DAT"),
    exercise(u"Som , vars ( who, which, that)", "BRL34041.DAT"),
    {u"Till föregående meny", Action::Close, "", "", 0, false},
};
constexpr MenuButton kTF35[] = {
    exercise(u"Tidd", "BRL35011.DAT"),
    exercise(u"Oregelbundna verb", "BRL35021.DAT"),
    {u"Tema", Action::OpenMenu, "TF353", "", 0, false},
    {u"Tempus", Action::OpenMenu, "TF354", "", 0, false},
    exercise(u"Tampen", "BRL35051.DAT"),
    exercise(u"Contract", "BRL35061.DAT"),
    {u"Building", Action::OpenMenu, "TF357", "", 0, false},
    {u"Be", Action::OpenMenu, "TF358", "", 0, false},
    {u"Be-spelet", Action::OpenMenu, "TF359", "", 0, true},
    {u"Do it", Action::OpenMenu, "TF3510", "", 0, false},
    {u"Passivum", Action::OpenMenu, "TF3511", "", 0, false},
    exercise(u"'Do' eller 'make'", "BRL35121.DAT"),
    exercise(u"Ing-form eller infinitiv", "BRL35131.DAT"),
    {u"Till föregående meny", Action::Close, "", "", 0, false},
};
constexpr MenuButton kTF353[] = {
    exercise(u"Träning 1", "BRL35031.DAT"),
    exercise(u"Träning 2", "BRL35032.DAT"),
    exercise(u"Träning 3", "BRL35033.DAT"),
    exercise(u"Träning 4", "BRL35034.DAT"),
    exercise(u"Mästarprovet", "BRL35035.DAT"),
    {u"Till föregående meny", Action::Close, "", "", 0, false},
};
constexpr MenuButton kTF354[] = {
    exercise(u"Träning 1", "BRL35041.DAT"),
    exercise(u"Träning 2", "BRL35042.DAT"),
    exercise(u"Träning 3", "BRL35043.DAT"),
    exercise(u"Träning 4", "BRL35044.DAT"),
    exercise(u"Träning 5", "BRL35045.DAT"),
    exercise(u"Div verb i presens", "BRL35046.DAT"),
    {u"Till föregående meny", Action::Close, "", "", 0, false},
};
constexpr MenuButton kTF357[] = {
    exercise(u"Träning 1", "BRL35071.DAT"),
    exercise(u"Träning 2", "BRL35072.DAT"),
    exercise(u"Finalen", "BRL35073.DAT"),
    {u"Till föregående meny", Action::Close, "", "", 0, false},
};
constexpr MenuButton kTF358[] = {
    exercise(u"Träna presens", "BRL35081.DAT"),
    exercise(u"Träna imperfekt", "BRL35082.DAT"),
    {u"Till föregående meny", Action::Close, "", "", 0, false},
};
constexpr MenuButton kTF359[] = {
    exercise(u"Am, are, is - Lätt", "BRL35091.DAT"),
    exercise(u"Am, are, is - Medel", "BRL35092.DAT"),
    exercise(u"Am, are, is - Svår", "BRL35093.DAT"),
    exercise(u"Was, were - Lätt", "BRL35094.DAT"),
    exercise(u"Was, were - Medel", "BRL35095.DAT"),
    exercise(u"Was, were - Svår", "BRL35096.DAT"),
    {u"Till föregående meny", Action::Close, "", "", 0, false},
};
constexpr MenuButton kTF3510[] = {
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
constexpr MenuButton kTF3511[] = {
    exercise(u"Träning 1", "BRL35111.DAT"),
    exercise(u"Träning 2", "BRL35112.DAT"),
    exercise(u"Träning 3", "BRL35113.DAT"),
    exercise(u"Träning 4", "BRL35114.DAT"),
    exercise(u"Träning 5", "BRL35115.DAT"),
    exercise(u"Träning 6", "BRL35116.DAT"),
    exercise(u"Träning 7", "BRL35117.DAT"),
    {u"Till föregående meny", Action::Close, "", "", 0, false},
};
constexpr MenuButton kTF36[] = {
    exercise(u"Känna igen adverb", "BRL36011.DAT"),
    exercise(u"Bilda adverb", "BRL36012.DAT"),
    exercise(u"Adv/adj? - 1", "BRL36013.DAT"),
    exercise(u"Adv/adj? - 2", "BRL36014.DAT"),
    exercise(u"Adv/adj? - 3", "BRL36015.DAT"),
    {u"Till föregående meny", Action::Close, "", "", 0, false},
};
constexpr MenuButton kTF37[] = {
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
constexpr MenuButton kTF39[] = {
    exercise(u"Blandat 1", "BRL39011.DAT"),
    exercise(u"Blandat 2", "BRL39012.DAT"),
    {u"Till föregående meny", Action::Close, "", "", 0, false},
};
constexpr MenuButton kTF4[] = {
    exercise(u"Stolliga texten", "BRL41011.DAT"),
    exercise(u"Storygin", "BRL41021.DAT"),
    exercise(u"Femman (spel)", "BRL41031.DAT"),
    exercise(u"Berätta", "BRL41041.DAT"),
    exercise(u"Ordföljd", "BRL41051.DAT"),
    {u"Till föregående meny", Action::Close, "", "", 0, false},
};
constexpr MenuButton kTF5[] = {
    {u"Diktamen", Action::OpenMenu, "TF51", "", 0, false},
    {u"Alfabetet", Action::OpenMenu, "TF52", "", 0, false},
    {u"Till föregående meny", Action::Close, "", "", 0, false},
};
constexpr MenuButton kTF51[] = {
    exercise(u"Diktamen 1", "BRL51011.DAT"),
    exercise(u"Diktamen 2", "BRL51012.DAT"),
    {u"Till föregående meny", Action::Close, "", "", 0, false},
};
constexpr MenuButton kTF52[] = {
    exercise(u"Skriv bokstaven", "BRL52021.DAT"),
    exercise(u"Jag stavar - du skriver", "BRL52022.DAT"),
    {u"Till föregående meny", Action::Close, "", "", 0, false},
};
constexpr MenuButton kTF6[] = {
    exercise(u"Avslöja", "BRL61011.DAT"),
    exercise(u"Lästräning", "BRL61021.DAT"),
    exercise(u"Horoskop", "BRL61031.DAT"),
    {u"TOP 9", Action::Form, "Ttop9", "", 0, false},
    {u"Läsförståelse", Action::OpenMenu, "TF61", "", 0, false},
    {u"Till föregående meny", Action::Close, "", "", 0, false},
};
constexpr MenuButton kTF61[] = {
    exercise(u"A Ghost Story", "BRL61051.DAT"),
    exercise(u"The Kiss", "BRL61052.DAT"),
    exercise(u"Brisky and the Eel", "BRL61053.DAT"),
    exercise(u"The Anecdote", "BRL61054.DAT"),
    exercise(u"The Swindler", "BRL61055.DAT"),
    exercise(u"The Mary Celeste", "BRL61056.DAT"),
    exercise(u"The Settlers", "BRL61057.DAT"),
    {u"Till föregående meny", Action::Close, "", "", 0, false},
};

constexpr std::array<Menu, 32> kMenus = {{
    {"TF1", u"Storbritannien", 200, 99, true, kTF1},
    {"TF2", u"Dina ord", 267, 114, true, kTF2},
    {"TF21", u"Ordförrådet", 351, 146, true, kTF21},
    {"TF213", u"Lite biologi", 200, 99, false, kTF213},
    {"TF2131", u"Lite biologi", 200, 99, false, kTF2131},
    {"TF2132", u"Växter", 200, 99, false, kTF2132},
    {"TF2133", u"Djur", 200, 99, false, kTF2133},
    {"TF3", u"Grammatik", 260, 34, true, kTF3},
    {"TF31", u"Substantiv", 200, 74, true, kTF31},
    {"TF315", u"Plural", 200, 99, true, kTF315},
    {"TF317", u"Esset", 301, 73, true, kTF317},
    {"TF321", u"Komparation", 207, 106, true, kTF321},
    {"TF33", u"Räkneord", 200, 99, true, kTF33},
    {"TF34", u"Pronomen", 205, 51, true, kTF34},
    {"TF341", u"Relativa pronomen", 200, 99, true, kTF341},
    {"TF35", u"Verb", 240, 11, true, kTF35},
    {"TF353", u"Tema", 301, 106, true, kTF353},
    {"TF354", u"Tempus", 301, 106, true, kTF354},
    {"TF357", u"Building", 301, 106, true, kTF357},
    {"TF358", u"Be", 301, 106, true, kTF358},
    {"TF359", u"Be-spelet", 301, 106, true, kTF359},
    {"TF3510", u"Do it", 301, 72, true, kTF3510},
    {"TF3511", u"Passivum", 301, 72, true, kTF3511},
    {"TF36", u"Adverb", 200, 99, true, kTF36},
    {"TF37", u"Prepositioner", 161, 80, true, kTF37},
    {"TF39", u"Diverse grammatik", 200, 99, true, kTF39},
    {"TF4", u"Skriva", 200, 99, true, kTF4},
    {"TF5", u"Lyssna - skriva", 154, 100, true, kTF5},
    {"TF51", u"Diktamen", 200, 99, true, kTF51},
    {"TF52", u"Alfabetet", 188, 86, true, kTF52},
    {"TF6", u"LÄSA", 200, 99, true, kTF6},
    {"TF61", u"Läs och förstå", 200, 99, false, kTF61},
}};

} // namespace

std::string_view formOf(const MenuButton &button)
{
    switch (button.action) {
    case Action::Exercise:
        return core::formOf(core::programNumberOf(QString::fromLatin1(button.dataFile)));
    case Action::Form:
        return button.target;
    case Action::OpenMenu:
    case Action::Close:
        break;
    }
    return {};
}

const Menu *findMenu(std::string_view name)
{
    for (const Menu &m : kMenus)
        if (name == m.name)
            return &m;
    return nullptr;
}

std::span<const Menu> allMenus()
{
    return kMenus;
}

} // namespace menus
