// The fill map's entries (declared in fill_map_data.h): every template of the
// library with how the suite shows it, and what the components fill into
// it. Where the library does not fix a component's choice (which list goes
// into which box, sample values), the choice is written beside the entry,
// and the fill guide states it. Built for Windows into the component model
// and for the build machine into the guide's generator, so it includes only
// the identifier headers, which need no Windows header.
#include "components/fill_map_data.h"

#include "zetdisplaycomres/ids_common.h"
#include "zetdisplaycomres/ids_display.h"
#include "zetdisplaycomres/ids_images.h"
#include "zetdisplaycomres/ids_opt3d.h"
#include "zetdisplaycomres/ids_setup.h"
#include "zetdisplaycomres/ids_support.h"
#include "zetdisplaycomres/ids_tv_lcd.h"

// Holds five fixed tables that belong together by template identifier: how a template is shown,
// the strings its controls take, its column headings and tabs, its pictures, and the controls laid
// over others. Each function builds its table on the first call and then hands out the same
// constant vector, so no set-up call or order of calls is needed. Rows are bare initialisers
// matched to the struct fields by position. A control is found by template and control identifier
// together, because several templates use the same control identifier. Nothing here checks one
// table against another, so a new control has to be entered in each table that concerns it.
#define ID QORRCJA_ID

namespace qorrcja::fill_data {

// Covers templates that take no strings or pictures too, and even the one no component shows,
// which is marked NotShown rather than left out. Nothing sorts the rows, so a new one has to be
// put at its place in the number order that the header promises.
const std::vector<Template>& Templates()
{
    // A row that stops early leaves the later fields at their defaults: the clock warning has no
    // fourth value, so its choices pointer is null and a reader has to test it before use.
    // Neighbouring literals join without a gap, so a piece that continues on the next line ends in
    // its own space. The comma between the third and fourth values matters as well: without it
    // both texts would silently become one long description, and choices would be null.
    static const std::vector<Template> templates{
        {ID(IDD_CLOCK_WARNING), Kind::Modal, "over the screen page, before the clock speed changes"},
        {ID(IDD_CLOCK_APPLY), Kind::Modal, "over the screen page, when a new clock speed is applied"},
        {ID(IDD_CLOCK_SAVE), Kind::Modal, "over the screen page, after the clock speed has changed",
         "The note beside the buttons counts down the seconds until the previous speed returns; "
         "it starts at 15, as the applying dialog says."},
        {ID(IDD_TV_PAGE), Kind::Page, "a page of the display property sheet, its caption the tab label",
         "Output modes and scan modes each have a list of their own; of the two lists of TV standards the "
         "page takes the first, the one among its option labels. The picture list names the attributes the "
         "slider sets, the flicker filter last, each with its value as first shown: the default, and for "
         "the flicker filter a level."},
        {ID(IDD_TV_STANDARD_DETAILS), Kind::Modal, "over the TV page, from its Details button",
         "The same standards as the TV page's box of the same number; every country name (the four gaps "
         "in the range have no name); beside the standard its sub-type, here a sample."},
        {ID(IDD_SUPINFO_CONTACTS), Kind::Page,
         "a page of the support information sheet; the template carries modal-dialog styles, which the "
         "property sheet replaces",
         "The three regions go into the box in their index order (the box does not sort), and the contact "
         "list shows the first region's contacts, the two without values included: their value column says "
         "that there is no information. The footer of every support page carries the copyright line."},
        {ID(IDD_SUPINFO_ADVANCED), Kind::Page,
         "a page of the support information sheet; the template carries modal-dialog styles, which the "
         "property sheet replaces",
         "The file list's rows are the suite's files, which the library does not name; only the footer "
         "and the headings are the library's."},
        {ID(IDD_SCREEN_PAGE), Kind::Page, "a page of the display property sheet, its caption the tab label",
         "The value texts show the current display mode; the samples are a mode the page commonly shows. "
         "The refresh rate is followed by the driver's parenthetical, which names the rate the display "
         "driver reports where it differs from the one set."},
        {ID(IDD_SUPINFO_VERSION), Kind::Page,
         "a page of the support information sheet; the template carries modal-dialog styles, which the "
         "property sheet replaces",
         "The suite's name, version and release date are the component's own; the samples stand for them."},
        {ID(IDD_REFRESH_SAVE), Kind::Modal, "over the screen page, after the refresh rate has changed"},
        {ID(IDD_RESET_SCOPE), Kind::Modal, "over the screen page: reset the current mode or all modes"},
        {ID(IDD_VIDEO_PAGE), Kind::Page, "a page of the display property sheet, its caption the tab label",
         "The second list of TV standards is the video display standard's, and the signal types have a "
         "list of their own. The picture list names the attributes the slider sets, at their defaults."},
        {ID(IDD_LCD_PAGE), Kind::Page, "a page of the display property sheet, its caption the tab label"},
        {ID(IDD_RESET_SCOPE_AGAIN), Kind::Modal, "over the screen page: the same question as 162"},
        {ID(IDD_OPT3D_PAGE), Kind::Page, "a page of the display property sheet, its caption the tab label",
         "The profile list holds the global profile (the others are the user's applications). The tree "
         "holds the Direct3D switches, the first tab's, each shown by its label exactly as stored after "
         "the value name (a leading \"!\" included); the OpenGL switches are left to the OpenGL "
         "optimisation button, whose dialog the library does not hold."},
        {ID(IDD_OPT3D_NEW_PROFILE), Kind::Modal, "over the 3D optimisation page: a new profile"},
        {ID(IDD_MIGRATION), Kind::Modal, "by set-up, when settings of an earlier installation are found"},
        {ID(IDD_RESET_ITEMS), Kind::Modal, "over the screen page: which adjustments to reset"},
        {ID(IDD_TINTWISE_REMOVED), Kind::Modal, "over the screen page, once the colour-calibration product is gone"},
        {ID(IDD_COLOUR_CONTROLS), Kind::Modal,
         "over the screen page; visible from creation, with a taskbar button of its own"},
        {ID(IDD_AGP), Kind::Modal, "over the screen page, from its AGP button"},
        {ID(IDD_INTEGRITY_SEARCHING), Kind::Modeless,
         "by the integrity check while it searches the disk; visible from creation, no caption"},
        {ID(IDD_INTEGRITY_ABOUT), Kind::Modal, "by the integrity check: its about box"},
        {ID(IDD_INTEGRITY_RESULTS), Kind::Modeless,
         "by the integrity check: its results, a top-level window with a taskbar button",
         "The result list holds the findings that stand as sentences of their own; the others lead in a "
         "file name and are the component's to compose."},
        {ID(IDD_LOCALE), Kind::NotShown, "by no component: it only sets the resource compiler's locale"},
    };
    // The vector lives until the program ends, so a caller may keep this reference or pointers to
    // its rows, and must not free them.
    return templates;
}

// List-view rows pair strings and details by position after the runs are expanded. In the contact
// list the fourth label, BBS, and the sixth, BBS ISDN, both meet the string that says there is no
// information; dropping one of those details would move the later values up beside the wrong
// labels. The video page names its attributes by one run but gives six details, so that run has to
// expand to exactly six numbers. Adding an attribute identifier inside it calls for another detail
// here.
const std::vector<Entry>& Entries()
{
    // A Run follows string numbers, not names: any identifier numbered between its ends joins the
    // list, and a first number above the last gives an empty list without an error. The country
    // run leaves out four numbers, so around the neighbouring gaps 3582 and 3583 it goes from 3581
    // straight to 3584. Empty braces in a row hold the place of samples or details so that the
    // choice text and the alternatives land in their own fields; leaving one out would shift every
    // later value.
    static const std::vector<Entry> entries{
        {ID(IDD_CLOCK_SAVE), ID(IDC_CLOCK_SAVE_NOTE), Form::Text, {ID(IDS_COUNTDOWN)}, {"15"}},

        {ID(IDD_SCREEN_PAGE), ID(IDC_SCREEN_RESOLUTION), Form::Text, {ID(IDS_RESOLUTION_VALUE)}, {"1024", "768"}},
        {ID(IDD_SCREEN_PAGE), ID(IDC_SCREEN_REFRESH), Form::Text,
         {ID(IDS_REFRESH_RATE_HZ), ID(IDS_DRIVER_SUFFIX)}, {"75", "72 Hz"},
         {}, "the parenthetical follows only where the driver reports another rate; an interlaced mode "
         "shows its rate in the interlaced form",
         {ID(IDS_REFRESH_RATE_INTERLACED)}},
        {ID(IDD_SCREEN_PAGE), ID(IDC_SCREEN_DEPTH), Form::Text, {ID(IDS_DEPTH_32BIT)}, {},
         {}, "the text for the current colour depth; 32-bit stands for it",
         {Run(ID(IDS_DEPTH_8BIT), ID(IDS_DEPTH_24BIT))}},

        {ID(IDD_TV_PAGE), ID(IDC_PICTURE_LIST), Form::ListViewItems,
         {ID(IDS_ATTR_GAMMA), ID(IDS_ATTR_BRIGHTNESS), ID(IDS_ATTR_CONTRAST), ID(IDS_ATTR_SATURATION),
          ID(IDS_ATTR_HUE), ID(IDS_ATTR_SHARPNESS), ID(IDS_FLICKER_FILTER)},
         {},
         {ID(IDS_TV_DEFAULT), ID(IDS_TV_DEFAULT), ID(IDS_TV_DEFAULT), ID(IDS_TV_DEFAULT), ID(IDS_TV_DEFAULT),
          ID(IDS_TV_DEFAULT), ID(IDS_LEVEL_LOW)},
         "the value column shows the current values; the defaults and a low level stand for them"},
        {ID(IDD_TV_PAGE), ID(IDC_OUTPUT_MODE), Form::ComboItems,
         {Run(ID(IDS_TV_OUTPUT_MONITOR_ONLY), ID(IDS_TV_OUTPUT_ALL_OFF))}},
        {ID(IDD_TV_PAGE), ID(IDC_TV_SCAN_MODE), Form::ComboItems, {Run(ID(IDS_SCAN_OVERSCAN), ID(IDS_SCAN_UNDERSCAN))}},
        {ID(IDD_TV_PAGE), ID(IDC_TV_STANDARD), Form::ComboItems,
         {Run(ID(IDS_STANDARD_PAL), ID(IDS_STANDARD_NTSC_J))}, {}, {}, "the first of the two lists of standards"},

        {ID(IDD_TV_STANDARD_DETAILS), ID(IDC_STANDARD_NOTE), Form::Text, {ID(IDS_SUB_TYPE)}, {"M"},
         {}, "the sub-type of the selected standard; M stands for it"},
        {ID(IDD_TV_STANDARD_DETAILS), ID(IDC_TV_STANDARD), Form::ComboItems,
         {Run(ID(IDS_STANDARD_PAL), ID(IDS_STANDARD_NTSC_J))}},
        {ID(IDD_TV_STANDARD_DETAILS), ID(IDC_STANDARD_COUNTRY), Form::ComboItems,
         {Run(ID(IDS_COUNTRY_FIRST), ID(IDS_COUNTRY_LAST), {3556, 3582, 3583, 3671})}},

        {ID(IDD_SUPINFO_CONTACTS), ID(IDC_SUPINFO_FOOTER), Form::Text, {ID(IDS_SUPINFO_COPYRIGHT)}},
        {ID(IDD_SUPINFO_CONTACTS), ID(IDC_REGION_LIST), Form::ComboItems, {Run(ID(IDS_REGION_0), ID(IDS_REGION_2))}},
        {ID(IDD_SUPINFO_CONTACTS), ID(IDC_CONTACT_LIST), Form::ListViewItems,
         {ID(IDS_CONTACT_LABEL_WEB), ID(IDS_CONTACT_LABEL_MAIL), ID(IDS_CONTACT_LABEL_PHONE),
          ID(IDS_CONTACT_LABEL_BBS), ID(IDS_CONTACT_LABEL_FAX), ID(IDS_CONTACT_LABEL_BBS_ISDN)},
         {},
         {ID(IDS_CONTACT_WEB_0), ID(IDS_CONTACT_MAIL_0), ID(IDS_CONTACT_PHONE_0), ID(IDS_SUPINFO_NO_INFORMATION),
          ID(IDS_CONTACT_FAX_0), ID(IDS_SUPINFO_NO_INFORMATION)},
         "the values are those of the region selected; region 0's are shown"},

        {ID(IDD_SUPINFO_ADVANCED), ID(IDC_SUPINFO_FOOTER), Form::Text, {ID(IDS_SUPINFO_COPYRIGHT)}},

        {ID(IDD_SUPINFO_VERSION), ID(IDC_VERSION_LINE1), Form::Text, {ID(IDS_SUPINFO_VERSION_LINE)},
         {"Kestrix Tools", "3.2.1"}},
        {ID(IDD_SUPINFO_VERSION), ID(IDC_VERSION_LINE2), Form::Text, {ID(IDS_SUPINFO_RELEASE_DATE)}, {"2001/10/05"}},
        {ID(IDD_SUPINFO_VERSION), ID(IDC_SUPINFO_FOOTER), Form::Text, {ID(IDS_SUPINFO_COPYRIGHT)}},

        {ID(IDD_VIDEO_PAGE), ID(IDC_PICTURE_LIST), Form::ListViewItems,
         {Run(ID(IDS_ATTR_GAMMA), ID(IDS_ATTR_SHARPNESS))},
         {},
         {ID(IDS_TV_DEFAULT), ID(IDS_TV_DEFAULT), ID(IDS_TV_DEFAULT), ID(IDS_TV_DEFAULT), ID(IDS_TV_DEFAULT),
          ID(IDS_TV_DEFAULT)},
         "the value column shows the current values; the defaults stand for them"},
        {ID(IDD_VIDEO_PAGE), ID(IDC_VIDEO_SIGNAL), Form::ComboItems, {Run(ID(IDS_SIGNAL_COMPOSITE), ID(IDS_SIGNAL_SVIDEO))}},
        {ID(IDD_VIDEO_PAGE), ID(IDC_VIDEO_STANDARD), Form::ComboItems,
         {Run(ID(IDS_STANDARD2_PAL_B), ID(IDS_STANDARD2_NTSC_J))}, {}, {}, "the second of the two lists of standards"},

        {ID(IDD_LCD_PAGE), ID(IDC_OUTPUT_MODE), Form::ComboItems,
         {Run(ID(IDS_LCD_OUTPUT_LCD_OFF), ID(IDS_LCD_OUTPUT_LCD_ONLY))}},

        {ID(IDD_OPT3D_PAGE), ID(IDC_OPT3D_PROFILE_LIST), Form::ComboItems, {ID(IDS_OPT3D_GLOBAL_NAME)},
         {}, {}, "the user's application profiles follow the global one"},
        {ID(IDD_OPT3D_PAGE), ID(IDC_OPT3D_SWITCH_TREE), Form::TreeItems,
         {Run(ID(IDS_OPT3D_D3D_SWITCH_FIRST), ID(IDS_OPT3D_D3D_SWITCH_LAST))}},

        {ID(IDD_INTEGRITY_RESULTS), ID(IDC_RESULT_INFO_LIST), Form::ListViewItems,
         {ID(IDS_INTEGRITY_IRREGULAR_BUILDS), ID(IDS_INTEGRITY_SEVERAL_FOUND), ID(IDS_INTEGRITY_ESSENTIAL_MISSING)},
         {}, {}, "the findings the search made; all three stand for them"},
    };
    // In Text rows the samples are used up across all the strings in order. For the refresh rate,
    // "75" goes to the rate and "72 Hz" to the driver's suffix. The interlaced alternative
    // replaces only the first string, so it has to take one sample as well, or the suffix would
    // receive the wrong one. The countdown's sample "15" repeats the figure in the note on that
    // dialog in the template table, so the two have to change together.
    return entries;
}

// Kept apart from the entries because a control can need columns without having rows the library
// can supply: the file version list and the two driver file lists on the results dialog appear
// here but have no entry.
const std::vector<Headings>& HeadingsList()
{
    // The order of the strings is the order of the columns. Lists whose entries carry details have
    // two headings here, the second standing over the details: in the contact list the label comes
    // under the method and its value under the details. The findings list has no details and so a
    // single heading. For the tab control, each string is a tab instead of a column.
    static const std::vector<Headings> headings{
        {ID(IDD_TV_PAGE), ID(IDC_PICTURE_LIST), {ID(IDS_COLUMN_SETTING), ID(IDS_COLUMN_VALUE)}},
        {ID(IDD_SUPINFO_CONTACTS), ID(IDC_CONTACT_LIST), {ID(IDS_SUPINFO_METHOD), ID(IDS_SUPINFO_DETAILS)}},
        {ID(IDD_SUPINFO_ADVANCED), ID(IDC_FILE_VERSION_LIST), {ID(IDS_SUPINFO_FILE), ID(IDS_SUPINFO_VERSION)}},
        {ID(IDD_VIDEO_PAGE), ID(IDC_PICTURE_LIST), {ID(IDS_COLUMN_SETTING), ID(IDS_COLUMN_VALUE)}},
        // The Direct3D tab, whose switches the tree shows.
        {ID(IDD_OPT3D_PAGE), ID(IDC_OPT3D_TABS), {ID(IDS_OPT3D_API_DIRECT3D)}},
        {ID(IDD_INTEGRITY_RESULTS), ID(IDC_DRIVER_FILE_LIST),
         {ID(IDS_INTEGRITY_FILE), ID(IDS_INTEGRITY_PATH), ID(IDS_INTEGRITY_FILE_VERSION), ID(IDS_INTEGRITY_NOTES)}},
        {ID(IDD_INTEGRITY_RESULTS), ID(IDC_ELSEWHERE_LIST),
         {ID(IDS_INTEGRITY_FILE), ID(IDS_INTEGRITY_PATH), ID(IDS_INTEGRITY_FILE_VERSION), ID(IDS_INTEGRITY_NOTES)}},
        {ID(IDD_INTEGRITY_RESULTS), ID(IDC_RESULT_INFO_LIST), {ID(IDS_INTEGRITY_NOTES)}},
    };
    return headings;
}

// The display pages show the arrangement their first output mode makes, the
// video page the video input it takes; the support pages the maker's logo
// and the graphics card; the 3D page's button beside the profile list a
// pointer, the new-profile dialog's browse button the folder search.
const std::vector<Picture>& Pictures()
{
    // The type decides whether the image identifier is looked up as a bitmap or as an icon group,
    // so the two have to change together. It is written out even for bitmaps, the default, because
    // the image comes after it in the struct and cannot be reached by position otherwise.
    static const std::vector<Picture> pictures{
        {ID(IDD_TV_PAGE), ID(IDC_PAGE_PICTURE), PictureType::Bitmap, ID(IDB_MON_DESKTOP_TV_DESKTOP)},
        {ID(IDD_SUPINFO_CONTACTS), ID(IDC_CONTACT_PICTURE), PictureType::Bitmap, ID(IDB_MAKER_LOGO)},
        {ID(IDD_SUPINFO_ADVANCED), ID(IDC_PRODUCT_ICON), PictureType::Icon, ID(IDI_GRAPHICS_CARD)},
        {ID(IDD_SCREEN_PAGE), ID(IDC_PAGE_PICTURE), PictureType::Bitmap, ID(IDB_MON_DESKTOP)},
        {ID(IDD_VIDEO_PAGE), ID(IDC_PAGE_PICTURE), PictureType::Bitmap, ID(IDB_MON_VIDEO_PLAYER_CAMCORDER)},
        {ID(IDD_LCD_PAGE), ID(IDC_PAGE_PICTURE), PictureType::Bitmap, ID(IDB_MON_DESKTOP_PANEL_DESKTOP)},
        {ID(IDD_OPT3D_PAGE), ID(IDC_OPT3D_PICTURE_BUTTON), PictureType::Bitmap, ID(IDB_POINTER_TRIANGLE)},
        {ID(IDD_OPT3D_NEW_PROFILE), ID(IDC_OPT3D_BROWSE), PictureType::Icon, ID(IDI_FOLDER_SEARCH)},
    };
    return pictures;
}

// The 3D page lays a textless button over the advanced-settings toggle and
// one over the reset button; the component shows one of each pair.
const std::vector<Overlay>& Overlays()
{
    // The second identifier is the textless button on top and the third the control it covers. A
    // pair listed here is left out of the layout findings, so an overlap that is not intended
    // would go unnoticed if it were added.
    static const std::vector<Overlay> overlays{
        {ID(IDD_OPT3D_PAGE), ID(IDC_OPT3D_OVER_ADVANCED), ID(IDC_OPT3D_ADVANCED)},
        {ID(IDD_OPT3D_PAGE), ID(IDC_OPT3D_OVER_RESET), ID(IDC_OPT3D_RESET)},
    };
    return overlays;
}

}  // namespace qorrcja::fill_data
