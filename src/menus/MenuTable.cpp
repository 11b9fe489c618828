#include "menus/MenuTable.h"

#include <array>

namespace menus {
namespace {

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
    {u"Rubrik", Action::Exercise, "TSKRIV", "BRL23011.DAT", 0, false},
    {u"Rimord", Action::Exercise, "TPassAkt", "BRL24011.DAT", 0, false},
    {u"Luringar", Action::Exercise, "TFalska", "BRL25001.DAT", 0, true},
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
    {u"Kroppen", Action::Exercise, "TBilden", "BRL21301.DAT", 0, false},
    {u"Huvudet", Action::Exercise, "TBilden", "BRL21302.DAT", 0, false},
    {u"Andningsorganen", Action::Exercise, "TBilden", "BRL21303.DAT", 0, false},
    {u"Njurarna", Action::Exercise, "TBilden", "BRL21304.DAT", 0, false},
    {u"Matsmältningen", Action::Exercise, "TBilden", "BRL21305.DAT", 0, false},
    {u"Tänderna", Action::Exercise, "TBilden", "BRL21306.DAT", 0, false},
    {u"Skelettet", Action::Exercise, "TBilden", "BRL21307.DAT", 0, false},
    {u"Till föregående meny", Action::Close, "", "", 0, false},
};
constexpr MenuButton kTF2132[] = {
    {u"Vilda växter", Action::Exercise, "TBildvis", "BRL21410.DAT", 0, false},
    {u"Växter från trädgården", Action::Exercise, "TBildvis", "BRL21420.DAT", 0, false},
    {u"Träd och buskar", Action::Exercise, "TBildvis", "BRL21430.DAT", 0, false},
    {u"Frukter och bär", Action::Exercise, "TBildvis", "BRL21440.DAT", 0, false},
    {u"Till föregående meny", Action::Close, "", "", 0, false},
};
constexpr MenuButton kTF2133[] = {
    {u"Fåglar", Action::Exercise, "TBildvis", "BRL21510.DAT", 0, false},
    {u"Däggdjur", Action::Exercise, "TBildvis", "BRL21520.DAT", 0, false},
    {u"Tamdjur", Action::Exercise, "TBildvis", "BRL21530.DAT", 0, false},
    {u"Fiskar och reptiler", Action::Exercise, "TBildvis", "BRL21540.DAT", 0, false},
    {u"Insekter och spindlar", Action::Exercise, "TBildvis", "BRL21550.DAT", 0, false},
    {u"Småkryp", Action::Exercise, "TSKRIV", "BRL21560.DAT", 0, false},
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
    {u"Konjunktioner", Action::Exercise, "TSkrivinf", "BRL38011.DAT", 0, false},
    {u"Diverse grammatik", Action::OpenMenu, "TF39", "", 0, false},
    {u"Till föregående meny", Action::Close, "", "", 0, false},
};
constexpr MenuButton kTF31[] = {
    {u"A eller an", Action::Exercise, "TFLERBAR", "BRL31011.DAT", 0, false},
    {u"Med eller utan artikel?", Action::Exercise, "TSkrivinf", "BRL31021.DAT", 0, false},
    {u"Med bestämd artikel?", Action::Exercise, "TSkrivinf", "BRL31031.DAT", 0, false},
    {u"Finn formen", Action::Exercise, "TSKRIV", "BRL31041.DAT", 0, false},
    {u"Plural", Action::OpenMenu, "TF315", "", 0, false},
    {u"Genitiv", Action::Exercise, "TSkrivinf", "BRL31061.DAT", 0, false},
    {u"Esset", Action::OpenMenu, "TF317", "", 0, false},
    {u"Duell (spel)", Action::Exercise, "TFalska", "BRL31081.DAT", 0, true},
    {u"Substantiverade adj.", Action::Exercise, "TSkrivinf", "BRL31091.DAT", 0, false},
    {u"Till föregående meny", Action::Close, "", "", 0, false},
};
constexpr MenuButton kTF315[] = {
    {u"Träning 1", Action::Exercise, "TSKRIV", "BRL31051.DAT", 0, false},
    {u"Träning 2", Action::Exercise, "TSKRIV", "BRL31052.DAT", 0, false},
    {u"Till föregående meny", Action::Close, "", "", 0, false},
};
constexpr MenuButton kTF317[] = {
    {u"Träning 1", Action::Exercise, "TSKRIV", "BRL31071.DAT", 0, false},
    {u"Träning 2", Action::Exercise, "TSKRIV", "BRL31072.DAT", 0, false},
    {u"Träning 3", Action::Exercise, "TPassAkt", "BRL31073.DAT", 0, false},
    {u"Träning 4", Action::Exercise, "TPassAkt", "BRL31074.DAT", 0, false},
    {u"Till föregående meny", Action::Close, "", "", 0, false},
};
constexpr MenuButton kTF321[] = {
    {u"Räkna stavelser", Action::Exercise, "TPassAkt", "BRL32011.DAT", 0, false},
    {u"Komparation med ändelser", Action::Exercise, "Tskriv2", "BRL32012.DAT", 0, false},
    {u"Komparation med more, most", Action::Exercise, "Tskriv2", "BRL32013.DAT", 0, false},
    {u"Blandat 1", Action::Exercise, "Tskriv2", "BRL32014.DAT", 0, false},
    {u"Blandat 2", Action::Exercise, "TSkrivinf", "BRL32015.DAT", 0, false},
    {u"Mycket", Action::Exercise, "TFLERBAR", "BRL32016.DAT", 0, false},
    {u"Till föregående meny", Action::Close, "", "", 0, false},
};
constexpr MenuButton kTF33[] = {
    {u"X-act (spel)", Action::Exercise, "TStegran", "BRL33011.DAT", 0, false},
    {u"Klockan", Action::Exercise, "TKlockan", "BRL33021.DAT", 0, true},
    {u"Till föregående meny", Action::Close, "", "", 0, false},
};
constexpr MenuButton kTF34[] = {
    {u"Relativa pronomen", Action::OpenMenu, "TF341", "", 0, false},
    {u"Som - as/like", Action::Exercise, "TFLERBAR", "BRL34021.DAT", 0, false},
    {u"As - as i talesätt", Action::Exercise, "TSkrivinf", "BRL34031.DAT", 0, false},
    {u"It is - There is/are?", Action::Exercise, "TSkrivinf", "BRL34051.DAT", 0, false},
    {u"Some/any", Action::Exercise, "TSkrivinf", "BRL34061.DAT", 0, false},
    {u"Blandad träning", Action::Exercise, "TSkrivinf", "BRL34071.DAT", 0, false},
    {u"Till föregående meny", Action::Close, "", "", 0, false},
};
constexpr MenuButton kTF341[] = {
    {u"Som - who/which", Action::Exercise, "TFLERBAR", "BRL34011.DAT", 0, false},
    {u"Som , vars ( who, which, that)", Action::Exercise, "TSkrivinf", "BRL34041.DAT", 0, false},
    {u"Till föregående meny", Action::Close, "", "", 0, false},
};
constexpr MenuButton kTF35[] = {
    {u"Tidd", Action::Exercise, "TPassAkt", "BRL35011.DAT", 0, false},
    {u"Oregelbundna verb", Action::Exercise, "TSKRIV", "BRL35021.DAT", 0, false},
    {u"Tema", Action::OpenMenu, "TF353", "", 0, false},
    {u"Tempus", Action::OpenMenu, "TF354", "", 0, false},
    {u"Tampen", Action::Exercise, "TSKRIV", "BRL35051.DAT", 0, false},
    {u"Contract", Action::Exercise, "TSKRIV", "BRL35061.DAT", 0, false},
    {u"Building", Action::OpenMenu, "TF357", "", 0, false},
    {u"Be", Action::OpenMenu, "TF358", "", 0, false},
    {u"Be-spelet", Action::OpenMenu, "TF359", "", 0, true},
    {u"Do it", Action::OpenMenu, "TF3510", "", 0, false},
    {u"Passivum", Action::OpenMenu, "TF3511", "", 0, false},
    {u"'Do' eller 'make'", Action::Exercise, "TSkrivinf", "BRL35121.DAT", 0, false},
    {u"Ing-form eller infinitiv", Action::Exercise, "TSkrivinf", "BRL35131.DAT", 0, false},
    {u"Till föregående meny", Action::Close, "", "", 0, false},
};
constexpr MenuButton kTF353[] = {
    {u"Träning 1", Action::Exercise, "Tskriv2", "BRL35031.DAT", 0, false},
    {u"Träning 2", Action::Exercise, "TPassAkt", "BRL35032.DAT", 0, false},
    {u"Träning 3", Action::Exercise, "TSKRIV", "BRL35033.DAT", 0, false},
    {u"Träning 4", Action::Exercise, "TSKRIV", "BRL35034.DAT", 0, false},
    {u"Mästarprovet", Action::Exercise, "TSKRIV", "BRL35035.DAT", 0, false},
    {u"Till föregående meny", Action::Close, "", "", 0, false},
};
constexpr MenuButton kTF354[] = {
    {u"Träning 1", Action::Exercise, "TPassAkt", "BRL35041.DAT", 0, false},
    {u"Träning 2", Action::Exercise, "TSkrivinf", "BRL35042.DAT", 0, false},
    {u"Träning 3", Action::Exercise, "TSkrivinf", "BRL35043.DAT", 0, false},
    {u"Träning 4", Action::Exercise, "TPassAkt", "BRL35044.DAT", 0, false},
    {u"Träning 5", Action::Exercise, "TSkrivinf", "BRL35045.DAT", 0, false},
    {u"Div verb i presens", Action::Exercise, "TSkrivinf", "BRL35046.DAT", 0, false},
    {u"Till föregående meny", Action::Close, "", "", 0, false},
};
constexpr MenuButton kTF357[] = {
    {u"Träning 1", Action::Exercise, "TSKRIV", "BRL35071.DAT", 0, false},
    {u"Träning 2", Action::Exercise, "TSKRIV", "BRL35072.DAT", 0, false},
    {u"Finalen", Action::Exercise, "TSKRIV", "BRL35073.DAT", 0, false},
    {u"Till föregående meny", Action::Close, "", "", 0, false},
};
constexpr MenuButton kTF358[] = {
    {u"Träna presens", Action::Exercise, "TSkrivinf", "BRL35081.DAT", 0, false},
    {u"Träna imperfekt", Action::Exercise, "TSkrivinf", "BRL35082.DAT", 0, false},
    {u"Till föregående meny", Action::Close, "", "", 0, false},
};
constexpr MenuButton kTF359[] = {
    {u"Am, are, is - Lätt", Action::Exercise, "TSEIN", "BRL35091.DAT", 0, false},
    {u"Am, are, is - Medel", Action::Exercise, "TSEIN", "BRL35092.DAT", 0, false},
    {u"Am, are, is - Svår", Action::Exercise, "TSEIN", "BRL35093.DAT", 0, false},
    {u"Was, were - Lätt", Action::Exercise, "TSEIN", "BRL35094.DAT", 0, false},
    {u"Was, were - Medel", Action::Exercise, "TSEIN", "BRL35095.DAT", 0, false},
    {u"Was, were - Svår", Action::Exercise, "TSEIN", "BRL35096.DAT", 0, false},
    {u"Till föregående meny", Action::Close, "", "", 0, false},
};
constexpr MenuButton kTF3510[] = {
    {u"Träning 1", Action::Exercise, "TSkrivinf", "BRL35101.DAT", 0, false},
    {u"Träning 2", Action::Exercise, "TSKRIV", "BRL35102.DAT", 0, false},
    {u"Träning 3", Action::Exercise, "TSkrivinf", "BRL35103.DAT", 0, false},
    {u"Träning 4", Action::Exercise, "TSKRIV", "BRL35104.DAT", 0, false},
    {u"Träning 5", Action::Exercise, "TSkrivinf", "BRL35105.DAT", 0, false},
    {u"Träning 6", Action::Exercise, "TSkrivinf", "BRL35106.DAT", 0, false},
    {u"Examen 1", Action::Exercise, "TSKRIV", "BRL35107.DAT", 0, false},
    {u"Examen 2", Action::Exercise, "TSkrivinf", "BRL35108.DAT", 0, false},
    {u"Blandat", Action::Exercise, "TSkrivinf", "BRL35109.DAT", 0, false},
    {u"Till föregående meny", Action::Close, "", "", 0, false},
};
constexpr MenuButton kTF3511[] = {
    {u"Träning 1", Action::Exercise, "TPassAkt", "BRL35111.DAT", 0, false},
    {u"Träning 2", Action::Exercise, "TSkrivinf", "BRL35112.DAT", 0, false},
    {u"Träning 3", Action::Exercise, "TSKRIV", "BRL35113.DAT", 0, false},
    {u"Träning 4", Action::Exercise, "TSKRIV", "BRL35114.DAT", 0, false},
    {u"Träning 5", Action::Exercise, "TSkrivinf", "BRL35115.DAT", 0, false},
    {u"Träning 6", Action::Exercise, "TSkrivinf", "BRL35116.DAT", 0, false},
    {u"Träning 7", Action::Exercise, "TSkrivinf", "BRL35117.DAT", 0, false},
    {u"Till föregående meny", Action::Close, "", "", 0, false},
};
constexpr MenuButton kTF36[] = {
    {u"Känna igen adverb", Action::Exercise, "TPassAkt", "BRL36011.DAT", 0, false},
    {u"Bilda adverb", Action::Exercise, "TSKRIV", "BRL36012.DAT", 0, false},
    {u"Adv/adj? - 1", Action::Exercise, "TSkrivinf", "BRL36013.DAT", 0, false},
    {u"Adv/adj? - 2", Action::Exercise, "TSkrivinf", "BRL36014.DAT", 0, false},
    {u"Adv/adj? - 3", Action::Exercise, "TSkrivinf", "BRL36015.DAT", 0, false},
    {u"Till föregående meny", Action::Close, "", "", 0, false},
};
constexpr MenuButton kTF37[] = {
    {u"På - mycket lätt", Action::Exercise, "TFLERBAR", "BRL37011.DAT", 0, false},
    {u"På - lätt", Action::Exercise, "TFLERBAR", "BRL37012.DAT", 0, false},
    {u"På - svårt", Action::Exercise, "TFLERBAR", "BRL37013.DAT", 0, false},
    {u"Av - lätt", Action::Exercise, "TFLERBAR", "BRL37014.DAT", 0, false},
    {u"Av - svårt", Action::Exercise, "TFLERBAR", "BRL37015.DAT", 0, false},
    {u"I", Action::Exercise, "TFLERBAR", "BRL37016.DAT", 0, false},
    {u"Mot", Action::Exercise, "TFLERBAR", "BRL37017.DAT", 0, false},
    {u"Blandade prepositioner", Action::Exercise, "TSkrivinf", "BRL37021.DAT", 0, false},
    {u"Till föregående meny", Action::Close, "", "", 0, false},
};
constexpr MenuButton kTF39[] = {
    {u"Blandat 1", Action::Exercise, "TSkrivinf", "BRL39011.DAT", 0, false},
    {u"Blandat 2", Action::Exercise, "TSkrivinf", "BRL39012.DAT", 0, false},
    {u"Till föregående meny", Action::Close, "", "", 0, false},
};
constexpr MenuButton kTF4[] = {
    {u"Stolliga texten", Action::Exercise, "TPrank", "BRL41011.DAT", 0, false},
    {u"Storygin", Action::Exercise, "TStorygin", "BRL41021.DAT", 0, false},
    {u"Femman (spel)", Action::Exercise, "Tfive", "BRL41031.DAT", 0, false},
    {u"Berätta", Action::Exercise, "Tberaetta", "BRL41041.DAT", 0, false},
    {u"Ordföljd", Action::Exercise, "TSkrivinf", "BRL41051.DAT", 0, false},
    {u"Till föregående meny", Action::Close, "", "", 0, false},
};
constexpr MenuButton kTF5[] = {
    {u"Diktamen", Action::OpenMenu, "TF51", "", 0, false},
    {u"Alfabetet", Action::OpenMenu, "TF52", "", 0, false},
    {u"Till föregående meny", Action::Close, "", "", 0, false},
};
constexpr MenuButton kTF51[] = {
    {u"Diktamen 1", Action::Exercise, "TDiktam", "BRL51011.DAT", 0, false},
    {u"Diktamen 2", Action::Exercise, "TDiktam", "BRL51012.DAT", 0, false},
    {u"Till föregående meny", Action::Close, "", "", 0, false},
};
constexpr MenuButton kTF52[] = {
    {u"Skriv bokstaven", Action::Exercise, "TDiktam", "BRL52021.DAT", 0, false},
    {u"Jag stavar - du skriver", Action::Exercise, "TDiktam", "BRL52022.DAT", 0, false},
    {u"Till föregående meny", Action::Close, "", "", 0, false},
};
constexpr MenuButton kTF6[] = {
    {u"Avslöja", Action::Exercise, "Tavsloj", "BRL61011.DAT", 0, false},
    {u"Lästräning", Action::Exercise, "TSpeed", "BRL61021.DAT", 0, false},
    {u"Horoskop", Action::Exercise, "Thoroskop", "BRL61031.DAT", 0, false},
    {u"TOP 9", Action::Form, "Ttop9", "", 0, false},
    {u"Läsförståelse", Action::OpenMenu, "TF61", "", 0, false},
    {u"Till föregående meny", Action::Close, "", "", 0, false},
};
constexpr MenuButton kTF61[] = {
    {u"A Ghost Story", Action::Exercise, "TInseTxt", "BRL61051.DAT", 0, false},
    {u"The Kiss", Action::Exercise, "TInseTxt", "BRL61052.DAT", 0, false},
    {u"Brisky and the Eel", Action::Exercise, "TInseTxt", "BRL61053.DAT", 0, false},
    {u"The Anecdote", Action::Exercise, "TInseTxt", "BRL61054.DAT", 0, false},
    {u"The Swindler", Action::Exercise, "TInseTxt", "BRL61055.DAT", 0, false},
    {u"The Mary Celeste", Action::Exercise, "TInseTxt", "BRL61056.DAT", 0, false},
    {u"The Settlers", Action::Exercise, "TInseTxt", "BRL61057.DAT", 0, false},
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
