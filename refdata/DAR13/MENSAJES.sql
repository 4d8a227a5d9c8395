-- Message table of the attached-documents letters: texts by message group and
-- number, in Castilian and Basque; texts may hold placeholders such as {$EJERCICIO$}.
CREATE TABLE MENSAJES (
    OBJETO  TEXT COLLATE NOCASE NOT NULL,
    CODIGO  INTEGER NOT NULL,
    TXT_CAS TEXT COLLATE NOCASE NOT NULL,
    TXT_EUS TEXT COLLATE NOCASE NOT NULL,
    PRIMARY KEY (OBJETO, CODIGO)
);
