-- Motives of filing. The first in ORDEN restricts the periods to those whose
-- TAG is "O" (the months); the others offer every period.
CREATE TABLE T_MOTIVOS (
    TIPO   TEXT(1)  COLLATE NOCASE NOT NULL PRIMARY KEY,
    DESC_C TEXT(80) COLLATE NOCASE,
    DESC_E TEXT(80) COLLATE NOCASE,
    ORDEN  INTEGER
);
