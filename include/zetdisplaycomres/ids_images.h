/* Bitmaps, icon groups and the cursor. Components fetch them by these
   numbers; several dialogs name them in their picture controls. */
#ifndef ZETDISPLAYCOMRES_IDS_IMAGES_H
#define ZETDISPLAYCOMRES_IDS_IMAGES_H

/* Word marks, banners and large pictures. */
#define IDB_MAKER_LOGO_SMALL        132
#define IDB_MAKER_LOGO              133
#define IDB_HOURGLASS               136   /* dialogs 6000, 6001 */
#define IDB_SUITE_BANNER            166
#define IDB_SERIES_BANNER           172
#define IDB_SOFTWARE_PICTURE        201

/* Display arrangements: the device behind, then the device in front, each
   with what its screen shows. */
#define IDB_MON_VIDEO_PLAYER_CAMCORDER  158
#define IDB_MON_EMPTY_PLAYER_CAMCORDER  160
#define IDB_MON_DARK_PANEL_VIDEO        213
#define IDB_MON_DESKTOP                 300
#define IDB_MON_DARK_MON_DESKTOP        301
#define IDB_MON_DESKTOP_MON_DESKTOP     302
#define IDB_MON_VIDEO_MON_DESKTOP       303
#define IDB_MON_VIDEO_MON_DARK          304
#define IDB_TV_SNOW_MON_DESKTOP         305
#define IDB_TV_DESKTOP_MON_DESKTOP      306
#define IDB_TV_VIDEO_MON_DESKTOP        307
#define IDB_TV_VIDEO_MON_DARK           308
#define IDB_MON_DESKTOP_TV_SNOW         320
#define IDB_MON_DESKTOP_TV_DESKTOP      321
#define IDB_MON_DESKTOP_TV_VIDEO        322
#define IDB_MON_DARK_TV_VIDEO           323
#define IDB_MON_DESKTOP_PANEL_DARK      340
#define IDB_MON_DESKTOP_PANEL_DESKTOP   341
#define IDB_MON_DESKTOP_PANEL_VIDEO     342

/* Arrow button strips: four frames each (raised, pressed, focused, greyed). */
#define IDB_ARROWS_UP               144
#define IDB_ARROWS_LEFT             146
#define IDB_ARROWS_RIGHT            147
#define IDB_ARROWS_DOWN             148
#define IDB_ARROWS_OUT_VERTICAL     150
#define IDB_ARROWS_IN_VERTICAL      151
#define IDB_ARROWS_OUT_HORIZONTAL   152
#define IDB_ARROWS_IN_HORIZONTAL    153
#define IDB_LARGE_ARROWS_DOWN       167
#define IDB_LARGE_ARROWS_UP         168
#define IDB_LARGE_ARROWS_LEFT       169
#define IDB_LARGE_ARROWS_RIGHT      170

/* Glyphs and glyph strips. */
#define IDB_SIGNS                   143   /* minus, plus */
#define IDB_LIST_GLYPHS             145
#define IDB_SERIES_MARK_SMALL       161
#define IDB_SIGNS_GREYED            185
#define IDB_POINTER_TRIANGLE        187
#define IDB_CHECK_BOXES             191
#define IDB_RADIO_BUTTONS           192
#define IDB_WINDOW_GLYPHS           193
#define IDB_RULE                    7108

/* Test pictures. */
#define IDB_TEST_DISC_A_NEAR_WHITE  7107
#define IDB_TEST_DISC_A_WHITE       7109
#define IDB_TEST_DISC_B_NEAR_WHITE  7110
#define IDB_TEST_DISC_B_WHITE       7111
#define IDB_TEST_TRIANGLE           8101

/* Colour marks of the gamma dialog (dialog 212). */
#define IDB_COLOUR_MARK_BRIGHTNESS  8102
#define IDB_COLOUR_MARK_CONTRAST    8103
#define IDB_COLOUR_MARK_RED         8104
#define IDB_COLOUR_MARK_GREEN       8105
#define IDB_COLOUR_MARK_BLUE        8106

/* Icon groups. */
#define IDI_COLOUR_CURVES           128
#define IDI_APPLICATION_WINDOW      189   /* dialog 188 */
#define IDI_FOLDER_SEARCH           190
#define IDI_PYRAMID_MONITOR         197
#define IDI_GRAPHICS_CARD           198
#define IDI_INFORMATION_BALLOON     202   /* dialog 102 */
#define IDI_SERIES_MARK             6003
#define IDI_QUESTION_BALLOON        32514 /* dialog 104; the number of the stock question icon */

/* The pointing-hand cursor (a cursor group; dialog 104 is another type). */
#define IDCUR_POINTING_HAND         104

#endif
