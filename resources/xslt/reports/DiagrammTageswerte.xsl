<?xml version="1.0" encoding="UTF-8"?>
<!-- Diagramm - Tageswerte: one line chart per applicable quantity over every day of the observation
     year. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
                xmlns:json="urn:tavir-quantitativ:json" exclude-result-prefixes="json">
  <xsl:include href="Diagramme.xsl"/>

  <xsl:template match="/">
    <xsl:call-template name="DiagrammSeite"/>
  </xsl:template>

  <xsl:template name="Diagramm">
    <xsl:call-template name="GroessenDiagramme">
      <xsl:with-param name="zeilen" select="$station/tageswerte/mw"/>
      <xsl:with-param name="zeichnen" select="'tageswerte'"/>
    </xsl:call-template>
  </xsl:template>

</xsl:stylesheet>
