/* Identifiers of the 3D optimisation area: the page (dialog 187), the
   new-profile dialog (188), the page's strings and the switch catalogue with
   the registry names of the profiles. */
#ifndef ZETDISPLAYCOMRES_IDS_OPT3D_H
#define ZETDISPLAYCOMRES_IDS_OPT3D_H

/* Dialogs. */
#define IDD_OPT3D_PAGE              187  /* page */
#define IDD_OPT3D_NEW_PROFILE       188  /* modal */

/* Controls of the page. */
#define IDC_OPT3D_PROFILE_LIST      1172  /* ComboBoxEx32, filled at run time */
#define IDC_OPT3D_PICTURE_BUTTON    1174  /* bitmap button beside the profile list */
#define IDC_OPT3D_SWITCH_TREE       1176  /* tree of switches */
#define IDC_OPT3D_RESET             1189
#define IDC_OPT3D_INTRO             1210  /* explanation text */
#define IDC_OPT3D_PROFILE_LABEL     1214
#define IDC_OPT3D_ADVANCED          1225  /* push-like radio: advanced settings toggle */
#define IDC_OPT3D_OVER_RESET        1233  /* textless button lying on 1189 */
#define IDC_OPT3D_OVER_ADVANCED     1235  /* textless button over 1225, one unit wider */
#define IDC_OPT3D_OPENGL            5031  /* OpenGL optimisation... */
#define IDC_OPT3D_TABS              5037  /* tab control enclosing the tree */

/* Controls of the new-profile dialog (OK and Cancel are IDOK and IDCANCEL). */
#define IDC_OPT3D_PROFILE_NAME      1185
#define IDC_OPT3D_EXECUTABLE        1186
#define IDC_OPT3D_BROWSE            1187
#define IDC_OPT3D_NEW_PROFILE_ICON  1188  /* shows IDI_APPLICATION_WINDOW */

/* Page and profile texts. */
#define IDS_OPT3D_TITLE             5000
#define IDS_OPT3D_NEW               5001
#define IDS_OPT3D_EDIT              5002
#define IDS_OPT3D_DELETE            5003
#define IDS_OPT3D_ADVANCED_OPEN     5004  /* label of 1225 as in the template */
#define IDS_OPT3D_ADVANCED_CLOSE    5005  /* its other state */
#define IDS_OPT3D_BAD_EXE_PATH      5011
#define IDS_OPT3D_CREATE_PROFILE    5012
#define IDS_OPT3D_EDIT_PROFILE      5013
#define IDS_OPT3D_EXE_FILTER        5014  /* file-type filter, fields ended by '|' */
#define IDS_OPT3D_SELECT_EXE        5015
#define IDS_OPT3D_CONFIRM_RESET     5016  /* %s: profile name */
#define IDS_OPT3D_EXE_HAS_PROFILE   5017  /* %s: executable file */
#define IDS_OPT3D_NAME_EXISTS       5018  /* %s: profile name */
#define IDS_OPT3D_ADVANCED          5023
#define IDS_OPT3D_CONFIRM_DELETE    5033  /* %s: profile name */
#define IDS_OPT3D_BLANK_5150        5150  /* one space */
#define IDS_OPT3D_BLANK_5450        5450  /* one space */
#define IDS_OPT3D_CONFIRM_CREATE    5501  /* %s: what the profile is for */
#define IDS_OPT3D_INTRO_SHORT       5502
#define IDS_OPT3D_PRESET_SPEED      5700
#define IDS_OPT3D_PRESET_COMPLIANCE 5701
#define IDS_OPT3D_PRESET_QUALITY    5702
#define IDS_OPT3D_PRESET_RESET      5703
#define IDS_OPT3D_QUALITY           5704
#define IDS_OPT3D_SPEED             5705
#define IDS_OPT3D_INSTALL           5706
#define IDS_OPT3D_CUSTOM            5707
#define IDS_OPT3D_TROUBLESHOOTING   5708
#define IDS_OPT3D_DEFAULT           5709
#define IDS_OPT3D_BLANK_5999        5999  /* one space */

/* Registry key paths and value names. */
#define IDS_OPT3D_GAME_SETTINGS         5006
#define IDS_OPT3D_GAME_SETTINGS_DEFAULT 5007
#define IDS_OPT3D_APP_PROFILES          5009
#define IDS_OPT3D_APP_PROFILES_DEFAULT  5010
#define IDS_OPT3D_HAL_KEY               5019
#define IDS_OPT3D_HAL_VALUE             5020
#define IDS_OPT3D_STRICT_LOCKS_KEY      5021
#define IDS_OPT3D_STRICT_LOCKS_VALUE    5022
#define IDS_OPT3D_DISABLE_VALUE         5024
#define IDS_OPT3D_LAYOUT_KEY            5025
#define IDS_OPT3D_GLOBAL_KEY            5027
#define IDS_OPT3D_HKLM_KEY_FORMAT       5049  /* %s: key path */
#define IDS_OPT3D_HKLM_LASTAPP_FORMAT   5500  /* %s: key path */

/* 3D programming interfaces, their short forms, and the global profile. */
#define IDS_OPT3D_API_FIRST         IDS_OPT3D_API_DIRECT3D  /* to IDS_OPT3D_API_OPENGL */
#define IDS_OPT3D_API_DIRECT3D      5041
#define IDS_OPT3D_API_HALOGL        5042
#define IDS_OPT3D_API_MINIGL        5043
#define IDS_OPT3D_API_OPENGL        5044
#define IDS_OPT3D_API_SHORT_FIRST   IDS_OPT3D_API_D3D  /* to IDS_OPT3D_API_OPENGL_SHORT */
#define IDS_OPT3D_API_D3D           5045
#define IDS_OPT3D_API_HGL2          5046
#define IDS_OPT3D_API_MINIGL_SHORT  5047
#define IDS_OPT3D_API_OPENGL_SHORT  5048
#define IDS_OPT3D_GLOBAL_NAME       5050

/* Switch entries "ValueName\label": a list of an interface starts at
   5051 + 100 * (its position among 5041..5044); the id after each list is
   empty. */
#define IDS_OPT3D_D3D_SWITCH_FIRST  IDS_OPT3D_D3D_NOVSYNCLOCK
#define IDS_OPT3D_D3D_SWITCH_LAST   IDS_OPT3D_D3D_DISABLEENTNL
#define IDS_OPT3D_OGL_SWITCH_FIRST  IDS_OPT3D_OGL_FORCESINGLEBUFFERED
#define IDS_OPT3D_OGL_SWITCH_LAST   IDS_OPT3D_OGL_UIDUMMYTEXTURECOMPRESSION
#define IDS_OPT3D_AA_SWITCH_FIRST   IDS_OPT3D_AA_ENABLEXSSYSS  /* alternative anti-aliasing modes */
#define IDS_OPT3D_AA_SWITCH_LAST    IDS_OPT3D_AA_DISABLEXSSYSS

/* Direct3D switches. */
#define IDS_OPT3D_D3D_NOVSYNCLOCK                   5051
#define IDS_OPT3D_D3D_NORENDERSTILLFLIP             5052
#define IDS_OPT3D_D3D_ENABLETEXTURESS               5053
#define IDS_OPT3D_D3D_UIDUMMYSSCONTROL              5054
#define IDS_OPT3D_D3D_ENABLETEXTURETLF              5055
#define IDS_OPT3D_D3D_USERHW                        5056
#define IDS_OPT3D_D3D_ENABLESOFTPT                  5057
#define IDS_OPT3D_D3D_UIDUMMYZLSMODE                5058
#define IDS_OPT3D_D3D_ZLOAD                         5059
#define IDS_OPT3D_D3D_ZSTORE                        5060
#define IDS_OPT3D_D3D_ZTRANSLATE                    5061
#define IDS_OPT3D_D3D_FORCELARGETEXTODXT1           5062
#define IDS_OPT3D_D3D_ENABLEXSSYSS                  5063
#define IDS_OPT3D_D3D_ENABLEYSS                     5064
#define IDS_OPT3D_D3D_ENABLEXSS                     5065
#define IDS_OPT3D_D3D_DISABLEXSSYSS                 5066
#define IDS_OPT3D_D3D_DISABLEENTNL                  5067

/* OpenGL switches. */
#define IDS_OPT3D_OGL_FORCESINGLEBUFFERED           5351
#define IDS_OPT3D_OGL_FORCEANISOTROPICTEXFILTER     5352
#define IDS_OPT3D_OGL_UIDUMMYFULLSCENEANTIALIAS     5353
#define IDS_OPT3D_OGL_IGNORESCISSOR                 5354
#define IDS_OPT3D_OGL_HONOURDOUBLEBUFFER            5355
#define IDS_OPT3D_OGL_COMPLEXSCENEMODE              5356
#define IDS_OPT3D_OGL_ENABLEFASTCOLOR               5357
#define IDS_OPT3D_OGL_ENABLEVSYNC                   5358
#define IDS_OPT3D_OGL_UIDUMMYDEPTHSTENCILBUFFERING  5359
#define IDS_OPT3D_OGL_UIDUMMYSTORING                5360
#define IDS_OPT3D_OGL_UIDUMMYASYNCHRONOUS           5361
#define IDS_OPT3D_OGL_UIDUMMYTEXTURECOMPRESSION     5362

/* Alternative anti-aliasing modes. */
#define IDS_OPT3D_AA_ENABLEXSSYSS                   5600
#define IDS_OPT3D_AA_DISABLEXSS                     5601
#define IDS_OPT3D_AA_DISABLEYSS                     5602
#define IDS_OPT3D_AA_DISABLEXSSYSS                  5603

#endif
