; binkd, the binkp mailer: "<level> DD Mon HH:MM:SS [pid] text", one
; line per event, no year. Sessions of several processes interleave; the
; process id in brackets tells them apart.
DATE_IN_EACH_LINE
DATE_DAY 3
DATE_MONTH 6,3
TIME 10,8
SESSION_ID STRING="["+1,STRING="]"
CALCULATE_DURATION

CONNECT_OUT_CALL 0,"] outgoing session with "
CONNECT_IN_CALL 0,"] incoming session with "
END_OF_SESSION 0,"] session closed"
PROGRAM_RESTART 0,"] BEGIN, binkd"

AKA_SIGN 0,"] addr: "
AKA STRING="] addr: "+8,EOL
SYSTEM_NAME_SIGN 0,"] SYS "
SYSTEM_NAME STRING="] SYS "+6,EOL
SYSOP_NAME_SIGN 0,"] ZYZ "
SYSOP_NAME STRING="] ZYZ "+6,EOL
SPEED_SIGN 0,"] NDL "
SPEED STRING="] NDL "+6,STRING=","
FILE_IN_SIZE_SIGN 0,"] rcvd: "
FILE_IN_SIZE STRING=" ("+2,STRING=", "
FILE_OUT_SIZE_SIGN 0,"] sent: "
FILE_OUT_SIZE STRING=" ("+2,STRING=", "
