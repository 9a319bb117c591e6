; BinkleyForce (bforce), the FTN mailer for modem and TCP/IP lines (Unix).
;
; Serves the log bforce writes to its own log file, in the layout
;   Dec 16 10:00:05 ttyS1[2201] inbound EMSI session
;   |      |        |     |     the text
;   |      |        |     the id of the bforce process of the line
;   |      |        the line (tty), or "tcpip" for an Internet session
;   |      time, hh:mm:ss
;   English month name and day (a day below 10 may be written " 6")
; A bforce that logs to syslog instead writes the syslog layout, whose
; host name moves every column: such logs are not read by this file.
;
; Use it with:
;   MAILERLOG /var/log/bforce/bforce.log MSDFILE=/usr/share/norvek/msd/bforce.msd TASKNR=1 CREATE=<year>
; bforce writes no year: CREATE= gives the year of the log's first line,
; and later years are found where the month goes back. TASKNR= names the
; line the sessions count for (the tty is a name, not a number).
;
; What it reads: sessions and their direction, the size and number of
; the files received or sent in full, the duration (from the session's
; start line to its "session rc" line), the outcome ("session rc = 0" is
; a success, any other rc a failure, its number and text the reason),
; and calls that never became a session ("call to <addr> failed:
; <reason>") as failed calls with their address and reason.
; What it cannot: the address of a session. bforce names it only in
; "calling <addr>", before the session begins, and for an incoming
; session in no line at all (the remote's addresses are in its history
; file, not in the log), so every session is filed without one. System
; and sysop names and the connect speed are not read; files skipped,
; refused or broken off count no bytes and no file. A session that a new
; session of its process cuts short has failed. File names with blanks
; in them spoil the size of their line.

DATE_IN_EACH_LINE
DATE_MONTH 1,3
DATE_DAY 5
TIME 8,8
SESSION_ID STRING="["+1,STRING="]"

; "inbound EMSI session", "outbound Binkp session".
CONNECT_IN_CALL 0,"] inbound "
CONNECT_OUT_CALL 0,"] outbound "

; "session rc = <n> ("<text>")" ends every session, whatever its outcome.
END_OF_SESSION 0,"] session rc = "

; rc 0 ("Successfull") is the only success; the reason of a failure is
; its rc and text, e.g. 4 ("Handshake failed").
SESSION_OK 0,"] session rc = 0 "
UNMARKED_SESSION_FAILED
FAIL_REASON_SIGN 0,"] session rc = "
FAIL_REASON_SIGN_NOT 0,"] session rc = 0 "
FAIL_REASON STRING="] session rc = "+15,EOL

; "call to <addr> failed: <reason>": no session came of the call.
CALL_FAILED_SIGN 0,"] call to "
CALL_FAILED_AKA STRING="] call to "+10,STRING=" failed"
CALL_FAILED_REASON STRING=" failed: "+9,EOL

CALCULATE_DURATION

; rcvd: "<name>" <bytes> [ok]: <s> seconds, <cps> CPS
; The size is the third word after the tty: word 7 of the line.
FILE_IN_SIZE_SIGN 0,"] rcvd: "
FILE_IN_SIZE_SIGN_NOT 0," [skipped]"
FILE_IN_SIZE_SIGN_NOT 0," [refused]"
FILE_IN_SIZE_SIGN_NOT 0," [error]"
FILE_IN_SIZE WORDNR=7,WORDNR=8-2
FILE_OUT_SIZE_SIGN 0,"] sent: "
FILE_OUT_SIZE_SIGN_NOT 0," [skipped]"
FILE_OUT_SIZE_SIGN_NOT 0," [refused]"
FILE_OUT_SIZE_SIGN_NOT 0," [error]"
FILE_OUT_SIZE WORDNR=7,WORDNR=8-2
FILE_IN_COUNT_SIGN 0,"] rcvd: "
FILE_IN_COUNT_SIGN_NOT 0," [skipped]"
FILE_IN_COUNT_SIGN_NOT 0," [refused]"
FILE_IN_COUNT_SIGN_NOT 0," [error]"
FILE_OUT_COUNT_SIGN 0,"] sent: "
FILE_OUT_COUNT_SIGN_NOT 0," [skipped]"
FILE_OUT_COUNT_SIGN_NOT 0," [refused]"
FILE_OUT_COUNT_SIGN_NOT 0," [error]"
