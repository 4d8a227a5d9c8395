-- The declarants as the declarant list shows them (list LST01_ITEM of the
-- definition table): tax identifier, name and representative, and the name
-- again under the two columns the list's name-range filter compares: a name
-- is in the range from C to F when it is at least "C" and at most "G", so
-- every name beginning with F is in it, and of the names beginning with G
-- only "G" itself.
CREATE VIEW V_DECLARANTES_LISTA AS
SELECT P.NIF AS C010_NIF,
       P.NOMBRE AS C020_NOMBRE,
       D.NIF_REPR AS C030_NIF_REPR,
       P.NOMBRE COLLATE NOCASE AS NOMBRE_DESDE,
       P.NOMBRE COLLATE NOCASE AS NOMBRE_HASTA
FROM PERSONAS AS P JOIN DECLARANTES AS D ON D.NIF = P.NIF;
