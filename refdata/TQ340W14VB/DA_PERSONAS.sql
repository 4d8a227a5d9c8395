-- Persons named by the attached-documents letters, shared by every letter.
-- Its further columns come with the attached-documents definitions.
CREATE TABLE DA_PERSONAS (
    NIF    TEXT(9)  COLLATE NOCASE NOT NULL PRIMARY KEY,
    NOMBRE TEXT(40) COLLATE NOCASE
);
